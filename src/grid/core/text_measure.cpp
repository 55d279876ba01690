/*
 * Answers text sizes in pixels from Qt's font metrics, keeping no state between calls.
 */
#include "grid/core/text_measure.h"

#include <QFontMetrics>

#include <algorithm>

namespace vendrok::grid {

GridFontMetrics gridFontMetrics(const QFont& font)
{
    const QFontMetrics fm(font);
    GridFontMetrics m;
    m.height = fm.height();
    m.externalLeading = std::max(0, fm.leading());
    // The descent cancels out, leaving ascent minus capital height: 15 and 11 give 4.
    m.internalLeading = std::max(0, fm.ascent() + fm.descent() - fm.capHeight() - fm.descent());
    m.overhang = 0;
    m.averageCharWidth = fm.averageCharWidth();
    return m;
}

int gridTextWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

int gridWrappedTextHeight(const QFont& font, const QString& text, int width)
{
    const QFontMetrics fm(font);
    // The rectangle is tall enough that only its width makes the text wrap.
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, text);
    return std::max(fm.height(), r.height());
}

} // namespace vendrok::grid
