/*
 * Stores a widget's character set in the FontProperties object that belongs to it.
 */
#include "app/table_window/font_charset.h"

#include "controls/form_storage/font_properties.h"

namespace vendrok::app {

void setFontCharset(QWidget* widget, int charset)
{
    controls::FontProperties::forWidget(widget)->setCharset(charset);
}

} // namespace vendrok::app
