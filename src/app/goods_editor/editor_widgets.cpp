/*
 * Makes the editors' fixed-pitch font by naming Courier New ahead of the system's fixed family,
 * which Qt falls back to when the first is missing.
 */
#include "app/goods_editor/editor_widgets.h"

#include "app/common/qt_text.h"

#include <QFontDatabase>
#include <QStringList>

namespace vendrok::app {

QFont fixedPitchFont(int pixelSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Courier New"), font.family()});
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace vendrok::app
