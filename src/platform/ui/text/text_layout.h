#pragma once

#include "platform/ui/text/text_format.h"

#include <QFontMetricsF>
#include <QRect>
#include <QString>

#include <type_traits>

class QFont;
class QPaintDevice;
class QPainter;

// The one text routine of the grid, its printing and the table windows: what
// is measured, shown and printed is laid out by the same rules, so a height
// measured for a row is the height the text takes when drawn.
//
// How to call it:
//   - Drawing: set the painter's font, pen (the text colour) and clip as
//     usual, then drawText(painter, rect, text, format). The text is clipped
//     to the rectangle (widened or narrowed by the format's margins); nothing
//     is filled. It returns the height of the block of lines.
//   - Measuring: build one TextMeasure for the font and the device the text
//     will be drawn on (TextMeasure(painter), or TextMeasure(font, device)
//     when no painter is open), then measureText() or calcTextRect(). A caller
//     that measures many texts in one font keeps the TextMeasure.
//   - Both work on any paint device (a widget, an image, a page recording, a
//     printer); metrics come from the device, so a PDF at 1200 dpi measures
//     in its own units.
//
// The rules:
//   - CR LF, LF or CR start a new line; a line break at the very end adds no
//     line; an empty text has no lines (height 0).
//   - With word break, a line ends at the last space that lets it fit the
//     width; the spaces at a break are dropped; a word wider than the width
//     stands alone on its line (and is clipped).
//   - With end ellipsis, a line wider than the width keeps as many characters
//     as fit with "..." after them ("..." alone when nothing fits).
//   - Tabs move on to the next stop, stops every `tabStopChars` average
//     character widths from the line's left edge.
//   - Every line is lineHeight() high (ascent + descent of the font, no
//     leading between lines); the block sits at the top, in the middle
//     (top + (height - block) / 2, truncated) or at the bottom of the rectangle.
//   - Each line is placed left, right or centred within the rectangle less
//     the margins.
namespace vendrok::ui {

// The font's metrics on one device, and the widths the routine works with.
class TextMeasure {
public:
    TextMeasure(const QFont& font, const QPaintDevice* device);
    explicit TextMeasure(const QPainter& painter);

    const QFontMetricsF& metrics() const { return fm_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // The height of every line.
    int lineHeight() const { return ascent_ + descent_; }

    // The advance of characters [start, start + length) drawn as one run
    // (tabs are not expanded here).
    qreal width(const QString& text, int start, int length) const;
    qreal width(const QString& text) const { return fm_.horizontalAdvance(text); }
    // The width of a text drawn as one run, in whole pixels.
    int pixelWidth(const QString& text) const { return pixels(width(text)); }
    qreal ellipsisWidth() const;
    // Whole pixels of a width, rounded up so that the text fits in them.
    static int pixels(qreal width);

private:
    QFontMetricsF fm_;
    int ascent_;
    int descent_;
    mutable qreal ellipsisWidth_ = -1;
};

// One laid-out line. The characters [start, start + length) of the text are
// shown, followed by "..." when `ellipsis` is set.
struct TextLine {
    int start = 0;
    int length = 0;
    bool ellipsis = false;
    qreal x = 0;     // left edge of the line
    qreal width = 0; // ellipsis included
    int top = 0;     // top of the line's row (lineHeight() high)
};

// Receives each line of a layout, top to bottom.
class TextLineSink {
public:
    // Refers to `f`, which must outlive the call it is passed to.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TextLineSink>>>
    TextLineSink(F&& f) // NOLINT: passed in place, like a function reference
        : context_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* c, const TextLine& line) { (*static_cast<std::remove_reference_t<F>*>(c))(line); })
    {
    }
    void operator()(const TextLine& line) const { call_(context_, line); }

private:
    void* context_;
    void (*call_)(void*, const TextLine&);
};

// Lays the text out in the rectangle and hands every line to `sink`; returns
// the height of the block (lines x lineHeight()).
int layoutText(const TextMeasure& measure, const QRect& rect, const QString& text, const TextFormat& format,
               TextLineSink sink);

struct TextExtent {
    int width = 0;  // the widest line
    int height = 0; // the whole block
};

// The size of the text laid out in `width` (the width counts with word break
// and end ellipsis; margins are taken off it, and not added to the result).
TextExtent measureText(const TextMeasure& measure, int width, const QString& text, const TextFormat& format);

// The rectangle the text needs: the same left and top, right at left + the
// widest line + both margins, bottom at top + the block's height.
QRect calcTextRect(const TextMeasure& measure, const QRect& rect, const QString& text,
                   const TextFormat& format);

// Draws the text in the rectangle with the painter's font and pen, clipped to
// the rectangle as the margins make it; returns the block's height.
int drawText(QPainter& painter, const QRect& rect, const QString& text, const TextFormat& format);

// The text as it stands on one line, where there is no room for a second:
// each line break (CR LF, LF or a lone CR) becomes one blank, so that the
// lines of a message read as words rather than running together.
QString textOnOneLine(const QString& text);

// The distance from a line's left edge to the left edge of character `index`
// (an index within the line's shown characters, or just past them).
qreal textLineOffset(const TextMeasure& measure, const QString& text, const TextLine& line, int index,
                     const TextFormat& format);

// Draws characters [from, to) of a laid-out line at the very place the line
// puts them (with the ellipsis when `to` is the line's end and it has one).
void drawTextLine(QPainter& painter, const TextMeasure& measure, const QString& text, const TextLine& line,
                  const TextFormat& format, int from, int to);

} // namespace vendrok::ui
