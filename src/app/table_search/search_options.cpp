/*
 * Reads the checkboxes and the sample label of the options window into a plain SearchOptions
 * value, so the search itself needs no widgets.
 */
#include "app/table_search/search_options.h"

#include "app/table_window/tf_search_param.h"
#include "platform/ui/color.h"

#include <QCheckBox>

#include <type_traits>

namespace vendrok::app {

static_assert(std::is_same_v<SearchColor, ui::Color>);
// Colours keep blue in the high byte: rgbColor(0, 0, 255) has to equal the default 0xFF0000, or
// the build stops.
static_assert(SearchOptions{}.fontColor == ui::rgbColor(0, 0, 255));
static_assert(SearchOptions{}.backColor == ui::clWhite);

SearchOptions searchOptionsFrom(const TF_Search_Param& window)
{
    SearchOptions o;
    o.countVariant = window.CB_CountVariant()->isChecked();
    o.autoWidth = window.CB_AutoWidth()->isChecked();
    o.enFontColor = window.CB_EnFontColor()->isChecked();
    o.enColor = window.CB_EnColor()->isChecked();
    // The sample's letters carry the highlight text colour, its background
    // the highlight background.
    o.fontColor = ui::fromQColor(window.Label2()->palette().color(QPalette::WindowText));
    o.backColor = window.Label2()->Color();
    return o;
}

} // namespace vendrok::app
