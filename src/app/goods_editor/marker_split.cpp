/*
 * Splits a goods name at the caret into two parts around a line marker, or refuses when the first
 * part is too long. Both parts are stripped of markers and trimmed before they are measured, so
 * neither counts against the width.
 */
#include "app/goods_editor/marker_split.h"

#include "app/common/qt_text.h"

#include "scale/records/record_text.h"

namespace vendrok::app {

QString stripMarker(const QString& text, const QString& marker)
{
    return qtText(scale::StripLineMarker(text.toStdString(), marker.toStdString()));
}

MarkerSplit splitAtMarker(const QString& text, int caret, const QString& marker, int lineWidth)
{
    const QString left = stripMarker(text.left(caret), marker).trimmed();
    const QString right = stripMarker(text.mid(caret), marker).trimmed();
    MarkerSplit result;
    if (left.size() > lineWidth) {
        result.refused = true;
        result.text = stripMarker(text, marker);
        result.caret = text.contains(marker) ? std::max(0, caret - 2) : caret;
        return result;
    }
    result.text = left + QStringLiteral(" ") + marker + QStringLiteral(" ") + right;
    // The caret lands behind the blank after a one-character marker: a first part of 5 characters
    // puts it at 8.
    result.caret = static_cast<int>(left.size()) + 3;
    result.secondLineCut = right.size() > lineWidth;
    return result;
}

} // namespace vendrok::app
