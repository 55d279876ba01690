#pragma once

#include "platform/ui/text/text_layout.h"
#include "platform/ui/text/text_metrics.h"

#include <QFont>
#include <QString>

#include <algorithm>

namespace vendrok::grid {

// Every measurement of text in the grid core goes through here, onto the
// shared text routine, so that what the grid sizes is what it draws. The
// measures are those of the screen.
using GridFontMetrics = ui::TextMetrics;

inline GridFontMetrics gridFontMetrics(const QFont& font)
{
    return ui::textMetrics(font, nullptr);
}

inline int gridTextWidth(const QFont& font, const QString& text)
{
    return ui::TextMeasure(font, nullptr).pixelWidth(text);
}

// Height of the text word-wrapped into the width (at least one line).
inline int gridWrappedTextHeight(const QFont& font, const QString& text, int width)
{
    const ui::TextMeasure measure(font, nullptr);
    ui::TextFormat format;
    format.wordBreak = true;
    return std::max(measure.lineHeight(), ui::measureText(measure, std::max(1, width), text, format).height);
}

} // namespace vendrok::grid
