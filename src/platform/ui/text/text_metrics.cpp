/*
 * Works out a font's sizes on a device in whole pixels, and the lean of an italic font.
 * textMetrics takes ascent, descent and height from TextMeasure, so they agree with the text
 * layout, and uses emPixels to find the internal leading.
 */
#include "platform/ui/text/text_metrics.h"

#include "platform/ui/text/text_layout.h"

#include <QFont>
#include <QPaintDevice>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vendrok::ui {

double emPixels(const QFont& font, const QPaintDevice* device)
{
    // Not positive when the font was sized in points; 12 points at 96 dpi then give 16 pixels.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const int dpi = device ? device->logicalDpiY() : 96;
    return font.pointSizeF() * dpi / 72.0;
}

TextMetrics textMetrics(const QFont& font, const QPaintDevice* device)
{
    const TextMeasure measure(font, device);
    const QFontMetricsF& fm = measure.metrics();
    TextMetrics tm;
    tm.ascent = measure.ascent();
    tm.descent = measure.descent();
    tm.height = measure.lineHeight();
    // A height of 19 over an em of 16 leaves 3; an em larger than the height counts as 0.
    tm.internalLeading = std::max(0, tm.height - static_cast<int>(std::lround(emPixels(font, device))));
    tm.externalLeading = std::max(0, static_cast<int>(std::lround(fm.leading())));
    tm.averageCharWidth = static_cast<int>(std::lround(fm.averageCharWidth()));
    tm.maxCharWidth = static_cast<int>(std::lround(fm.maxWidth()));
    return tm;
}

double italicSlant(const QFont& font)
{
    if (!font.italic())
        return 0;
    // One font's slant is asked for over and over while titles are measured.
    static QString lastKey;
    // Holds the answer for the last font only; another key replaces it.
    static double lastSlant = 0;
    const QString key = font.key();
    if (key == lastKey)
        return lastSlant;
    double slant = 0;
    const QRawFont raw = QRawFont::fromFont(font);
    // The outline's own italic angle (degrees, 16.16 fixed point, negative
    // when leaning right) from its PostScript table.
    const QByteArray post = raw.fontTable("post");
    // The angle fills bytes 4 to 7. A stored -12 degrees gives tan(12°), about 0.21; a missing
    // table leaves 0 and takes the fallback.
    if (post.size() >= 8) {
        const auto fixed = qFromBigEndian<qint32>(post.constData() + 4);
        slant = std::tan(-fixed / 65536.0 * std::numbers::pi / 180.0);
    }
    if (slant <= 0)
        slant = std::tan(12.0 * std::numbers::pi / 180.0); // a synthesised slant
    lastKey = key;
    lastSlant = slant;
    return slant;
}

} // namespace vendrok::ui
