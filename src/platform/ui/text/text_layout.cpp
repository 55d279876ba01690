/*
 * Splits a text into lines that fit a width, then places, measures or paints them. LineBreaker
 * finds the lines; layoutText runs it, adds each line's x and top and hands the line to a sink,
 * which measureText uses to note the widest line and drawText to paint. textLineOffset and
 * drawTextLine work on a line already laid out and build their own LineBreaker for its tab
 * arithmetic, so they need the same measure, text and format that produced the line. No layout is
 * kept between calls.
 */
#include "platform/ui/text/text_layout.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vendrok::ui {

namespace {

const QString& ellipsisText()
{
    static const QString dots = QStringLiteral("...");
    return dots;
}

// A run of the text without copying it.
QString slice(const QString& text, int start, int length)
{
    // The result points into `text`, so it may be used only while `text` lives unchanged; here it
    // goes straight into a measuring or drawing call.
    return QString::fromRawData(text.constData() + start, length);
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Breaks the text into lines (start, length, ellipsis, width); positions are
// left to the caller.
class LineBreaker {
public:
    LineBreaker(const TextMeasure& measure, const QString& text, const TextFormat& format, qreal available)
        : m_(measure), text_(text), format_(format), available_(available),
          tabs_(format.expandTabs && text.contains(u'\t'))
    {
        if (tabs_)
            tabStop_ = format.tabStopChars * measure.metrics().averageCharWidth();
    }

    // The width of [start, start + length) on one line, tabs expanded.
    qreal lineWidth(int start, int length) const
    {
        if (!tabs_)
            return m_.width(text_, start, length);
        // Each run between tabs is measured by itself, and x jumps to a stop at every tab.
        // `segment` is the first character not yet counted, so the return adds what follows the
        // last tab.
        qreal x = 0;
        int segment = start;
        const int end = start + length;
        for (int i = start; i < end; ++i) {
            if (text_[i] != u'\t')
                continue;
            x = nextTabStop(x + m_.width(text_, segment, i - segment));
            segment = i + 1;
        }
        return x + m_.width(text_, segment, end - segment);
    }

    // A position already on a stop moves to the following one, so a tab always advances: with
    // stops every 48 pixels, 50 and 48 both give (1 + 1) * 48 = 96. A stop width of zero leaves x
    // alone instead of dividing by it.
    qreal nextTabStop(qreal x) const
    {
        if (!tabs_ || tabStop_ <= 0)
            return x;
        return (std::floor(x / tabStop_) + 1) * tabStop_;
    }

    template <class Out> void run(Out&& out) const
    {
        const int n = static_cast<int>(text_.size());
        int start = 0;
        while (start < n) {
            int end = start;
            while (end < n && !isLineBreak(text_[end]))
                ++end;
            paragraph(start, end, out);
            // CR LF counts as one break: in "a\r\nb" end steps from 1 to 2 and the next line
            // starts at 3.
            if (end < n && text_[end] == u'\r' && end + 1 < n && text_[end + 1] == u'\n')
                ++end;
            start = end + 1;
        }
    }

private:
    template <class Out> void paragraph(int start, int end, Out& out) const
    {
        // An empty paragraph still yields a line. It must not reach the loop below, where fitEnd
        // would stay -1 and turn into a negative length.
        if (!format_.wordBreak || start == end) {
            line(start, end - start, out);
            return;
        }
        int s = start;
        for (;;) {
            // fitEnd is the end of the last word that fits, fitNext the start of the word after
            // it. With room for "aa bb" in "aa bb cc", fitEnd goes 2, 5 and fitNext 3, 6; the
            // third word is too wide, so the line is (0, 5) and the next starts at 6.
            int fitEnd = -1;
            int fitNext = end;
            int i = s;
            while (i < end) {
                // Finds spaces only at the start of a paragraph, since `next` has skipped the
                // others; those leading spaces stay in the first line.
                int e = i;
                while (e < end && text_[e] == u' ')
                    ++e;
                while (e < end && text_[e] != u' ')
                    ++e;
                int next = e;
                while (next < end && text_[next] == u' ')
                    ++next;
                // Measured from the line's start each time, because tab stops count from there.
                const qreal w = lineWidth(s, e - s);
                // The first word is taken whatever its width, so every line moves on by at least
                // one word and the loop ends.
                if (fitEnd >= 0 && w > available_)
                    break;
                fitEnd = e;
                fitNext = next;
                i = next;
                if (w > available_)
                    break; // a lone word too wide stands on its own
            }
            line(s, fitEnd - s, out);
            if (fitNext >= end)
                return;
            s = fitNext;
        }
    }

    template <class Out> void line(int start, int length, Out& out) const
    {
        TextLine l;
        l.start = start;
        l.length = length;
        l.width = lineWidth(start, length);
        if (format_.endEllipsis && l.width > available_) {
            // Can be negative in a narrow area; lo then stays 0 and the dots stand alone.
            const qreal room = available_ - m_.ellipsisWidth();
            // The longest start of the line that fits before the dots.
            int lo = 0;
            // The full length is known to be too wide. With 10 characters of which 6 fit, (lo, hi)
            // goes (0, 9), (5, 9), (5, 6), (6, 6).
            int hi = length - 1;
            while (lo < hi) {
                // Rounded up: with lo and hi adjacent, rounding down would give lo again and never
                // finish.
                const int mid = (lo + hi + 1) / 2;
                if (lineWidth(start, mid) <= room)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            // A cut behind a high surrogate would leave half a character before the dots.
            if (lo > 0 && text_[start + lo - 1].isHighSurrogate())
                --lo;
            l.length = lo;
            l.ellipsis = true;
            l.width = lineWidth(start, lo) + m_.ellipsisWidth();
        }
        out(l);
    }

    // Held by reference, so a LineBreaker must not outlive the objects it was built from.
    const TextMeasure& m_;
    const QString& text_;
    const TextFormat& format_;
    qreal available_;
    bool tabs_;
    qreal tabStop_ = 0;
};

// The rectangle the lines are placed and clipped in.
QRect formattingRect(const QRect& rect, const TextFormat& format)
{
    return QRect(rect.x() + format.leftMargin, rect.y(),
                 rect.width() - format.leftMargin - format.rightMargin, rect.height());
}

} // namespace

// Ascent and descent are rounded one by one, which keeps both the baseline and the line height on
// whole pixels: 10.5 and 3.5 give 11 + 4 = 15, not 14.
TextMeasure::TextMeasure(const QFont& font, const QPaintDevice* device)
    : fm_(font, device), ascent_(qRound(fm_.ascent())), descent_(qRound(fm_.descent()))
{
}

TextMeasure::TextMeasure(const QPainter& painter) : TextMeasure(painter.font(), painter.device()) {}

qreal TextMeasure::width(const QString& text, int start, int length) const
{
    // Qt reads a negative length as the whole string, so it must not get through.
    if (length <= 0)
        return 0;
    if (start == 0)
        return fm_.horizontalAdvance(text, length);
    return fm_.horizontalAdvance(slice(text, start, length));
}

qreal TextMeasure::ellipsisWidth() const
{
    // Measured on first use; the initial -1 marks a width not yet known.
    if (ellipsisWidth_ < 0)
        ellipsisWidth_ = fm_.horizontalAdvance(ellipsisText());
    return ellipsisWidth_;
}

// For example, 10.01 gives 10 and 10.02 gives 11.
int TextMeasure::pixels(qreal width)
{
    // A hair over a whole pixel is rounding noise, not a pixel more.
    return static_cast<int>(std::ceil(width - 1.0 / 64));
}

int layoutText(const TextMeasure& measure, const QRect& rect, const QString& text, const TextFormat& format,
               TextLineSink sink)
{
    const QRect area = formattingRect(rect, format);
    const LineBreaker breaker(measure, text, format, area.width());
    const int lineHeight = measure.lineHeight();

    int lines = 0;
    // The middle and the bottom need the block's height before the first line can be placed, so
    // the breaker runs twice for them. For the top one run is enough, and `lines` stays 0.
    if (format.layout != tlTop)
        breaker.run([&lines](const TextLine&) { ++lines; });

    int top = area.y();
    // May exceed the area: three lines of 10 centred in a height of 20 start at y + 10 - 15, five
    // pixels above it.
    const int block = lines * lineHeight;
    if (format.layout == tlCenter)
        top += area.height() / 2 - block / 2;
    else if (format.layout == tlBottom)
        top = area.y() + area.height() - block;

    int count = 0;
    breaker.run([&](TextLine line) {
        // Lines start on whole pixels, so that they look alike wherever they
        // stand; a fraction goes to the left, never past the right edge.
        if (format.alignment == taRightJustify)
            line.x = std::floor(area.x() + area.width() - line.width);
        else if (format.alignment == taCenter)
            line.x = area.x() + std::floor((area.width() - line.width) / 2);
        else
            line.x = area.x();
        line.top = top + count * lineHeight;
        ++count;
        sink(line);
    });
    return count * lineHeight;
}

TextExtent measureText(const TextMeasure& measure, int width, const QString& text, const TextFormat& format)
{
    TextFormat f = format;
    // Top layout spares the counting run and makes the rectangle's height of 0 irrelevant.
    f.layout = tlTop;
    qreal widest = 0;
    TextExtent extent;
    extent.height = layoutText(measure, QRect(0, 0, width, 0), text, f,
                               [&widest](const TextLine& line) { widest = std::max(widest, line.width); });
    extent.width = TextMeasure::pixels(widest);
    return extent;
}

QRect calcTextRect(const TextMeasure& measure, const QRect& rect, const QString& text,
                   const TextFormat& format)
{
    // The margins come off the width before the lines are broken and are missing from the extent,
    // so they are added back below.
    const TextExtent e = measureText(measure, rect.width(), text, format);
    return QRect(rect.x(), rect.y(), e.width + format.leftMargin + format.rightMargin, e.height);
}

QString textOnOneLine(const QString& text)
{
    const qsizetype first = std::find_if(text.begin(), text.end(), isLineBreak) - text.begin();
    if (first == text.size())
        return text;
    QString line = text.left(first);
    line.reserve(text.size());
    for (qsizetype i = first; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) {
            line += text[i];
            continue;
        }
        line += u' ';
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return line;
}

qreal textLineOffset(const TextMeasure& measure, const QString& text, const TextLine& line, int index,
                     const TextFormat& format)
{
    // The available width of 0 has no effect, as only lineWidth is called.
    const LineBreaker breaker(measure, text, format, 0);
    return breaker.lineWidth(line.start,
                             std::clamp(index, line.start, line.start + line.length) - line.start);
}

void drawTextLine(QPainter& painter, const TextMeasure& measure, const QString& text, const TextLine& line,
                  const TextFormat& format, int from, int to)
{
    const int lineEnd = line.start + line.length;
    // `from` is settled first because it is the lower bound for `to`, and std::clamp needs its
    // bounds in order.
    from = std::clamp(from, line.start, lineEnd);
    to = std::clamp(to, from, lineEnd);
    const LineBreaker breaker(measure, text, format, 0);
    const qreal baseline = line.top + measure.ascent();
    qreal x = breaker.lineWidth(line.start, from - line.start);
    const bool tabs = format.expandTabs;
    int segment = from;
    // Runs up to and including `to`: the last round draws the final run, and testing i < to first
    // keeps text[to] from being read.
    for (int i = from; i <= to; ++i) {
        if (i < to && !(tabs && text[i] == u'\t'))
            continue;
        if (i > segment)
            painter.drawText(QPointF(line.x + x, baseline), slice(text, segment, i - segment));
        x += measure.width(text, segment, i - segment);
        if (i < to)
            x = breaker.nextTabStop(x);
        segment = i + 1;
    }
    // x now stands behind the last character drawn. A part that stops before the line's end leaves
    // the dots out.
    if (line.ellipsis && to == lineEnd)
        painter.drawText(QPointF(line.x + x, baseline), ellipsisText());
}

int drawText(QPainter& painter, const QRect& rect, const QString& text, const TextFormat& format)
{
    if (text.isEmpty())
        return 0;
    const TextMeasure measure(painter);
    painter.save();
    // Intersecting respects a clip the caller has set; restore() brings that clip and the layout
    // direction back.
    painter.setClipRect(formattingRect(rect, format), Qt::IntersectClip);
    if (format.rightToLeftReading)
        painter.setLayoutDirection(Qt::RightToLeft);
    const int height = layoutText(measure, rect, text, format, [&](const TextLine& line) {
        drawTextLine(painter, measure, text, line, format, line.start, line.start + line.length);
    });
    painter.restore();
    return height;
}

} // namespace vendrok::ui
