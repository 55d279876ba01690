/*
 * Checks how text is broken into lines, shortened, placed, measured and drawn. layoutText hands
 * its lines to a callback, which lets the tests look at breaks and positions without painting;
 * measureText, calcTextRect and drawText are then held to the same results. Expected numbers come
 * from a test font with fixed advances, and one test verifies those first. The later tests paint
 * into images, with fractional advances and on several kinds of paint device, and compare the ink
 * or the whole picture.
 */
#include "platform/ui/text/text_layout.h"

#include "support_qt/image_probe.h"
#include "support_qt/test_font.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vendrok::ui {
namespace {

using test::blankImage;
using test::inkBounds;
using test::testFont;

// The test font at 13 pixels: every advance 8, line height 15 (ascent 12).
constexpr int kAdvance = 8;
// The distance from one line's top to the next, so a block of n lines is n * 15 high.
constexpr int kLine = 15;

// Lays the text out and returns what a reader would see. A line carries only its start, length and
// an ellipsis flag, so the dots are added here and are not part of the source text.
QStringList shownLines(const QString& text, int width, const TextFormat& format)
{
    const QImage device = blankImage(1, 1);
    const TextMeasure measure(testFont(), &device);
    QStringList lines;
    layoutText(measure, QRect(0, 0, width, 100), text, format, [&](const TextLine& line) {
        lines << text.mid(line.start, line.length) + (line.ellipsis ? QStringLiteral("...") : QString());
    });
    return lines;
}

TEST(TextLayout, FontGivesTheExpectedMetrics)
{
    const QImage device = blankImage(1, 1);
    const TextMeasure measure(testFont(), &device);
    // Assertions, because the widths and positions expected in the other tests are computed from
    // these values.
    ASSERT_EQ(measure.width(QStringLiteral("A")), kAdvance);
    ASSERT_EQ(measure.lineHeight(), kLine);
    ASSERT_EQ(measure.ascent(), 12);
}

TEST(TextLayout, BreaksLinesByTheRules)
{
    struct Case {
        const char* name;
        QString text;
        int width;
        // Changes a default format, so a case states just the settings it is about.
        std::function<void(TextFormat&)> set;
        QStringList expected;
    };
    const auto wrap = [](TextFormat& f) { f.wordBreak = true; };
    const auto ellipsis = [](TextFormat& f) { f.endEllipsis = true; };
    const auto both = [](TextFormat& f) { f.wordBreak = f.endEllipsis = true; };
    const auto none = [](TextFormat&) {};
    // A line may be exactly as wide as the room: AB CD takes 5 * 8 = 40 and stays whole at 40. The
    // dots count as three letters, so at 48 ABC... fits, at 47 it gives way to AB..., and at 20
    // even the bare dots, 24 wide, are shown although they overflow.
    const std::vector<Case> cases = {
        {"wrap at the last space that fits", "AB CD EF", 5 * kAdvance, wrap, {"AB CD", "EF"}},
        {"a word too wide stands alone", "ABCDEFGH IJ", 3 * kAdvance, wrap, {"ABCDEFGH", "IJ"}},
        {"leading spaces stay", "  AB CD", 4 * kAdvance, wrap, {"  AB", "CD"}},
        {"spaces at a break are dropped", "AB    CD", 3 * kAdvance, wrap, {"AB", "CD"}},
        {"every kind of line break", "A\r\nB\nC\rD", 100, none, {"A", "B", "C", "D"}},
        {"a final line break adds no line", "A\r\n", 100, none, {"A"}},
        {"an empty first line counts", "\r\nA", 100, none, {"", "A"}},
        {"an empty text has no lines", "", 100, none, {}},
        {"a lone CR breaks a wrapped line too", "AB\rCD EF", 100, wrap, {"AB", "CD EF"}},
        {"no wrap without word break", "AB CD EF", 3 * kAdvance, none, {"AB CD EF"}},
        {"ellipsis keeps what fits", "ABCDEFGH", 6 * kAdvance, ellipsis, {"ABC..."}},
        {"ellipsis one pixel short", "ABCDEFGH", 6 * kAdvance - 1, ellipsis, {"AB..."}},
        {"dots alone when nothing fits", "ABCDEFGH", 20, ellipsis, {"..."}},
        {"a text that fits keeps its end", "ABCDEF", 6 * kAdvance, ellipsis, {"ABCDEF"}},
        {"ellipsis on each line too wide", "ABCDEFGHIJ KL", 6 * kAdvance, both, {"ABC...", "KL"}},
        {"ellipsis per line break", "ABCDEFGH\nAB", 6 * kAdvance, ellipsis, {"ABC...", "AB"}},
        {"negative margins widen the width",
         "ABCDEFGH",
         6 * kAdvance,
         [](TextFormat& f) {
             f.endEllipsis = true;
             // The room grows to 48 + 8 + 8 = 64, just enough for the eight letters.
             f.leftMargin = f.rightMargin = -kAdvance;
         },
         {"ABCDEFGH"}},
        {"margins narrow the width",
         "ABCDEFGH",
         8 * kAdvance,
         [](TextFormat& f) {
             f.endEllipsis = true;
             // The room shrinks to 64 - 16 = 48, which holds three letters and the dots.
             f.leftMargin = f.rightMargin = kAdvance;
         },
         {"ABC..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextFormat format;
        c.set(format);
        EXPECT_EQ(shownLines(c.text, c.width, format), c.expected);
    }
}

// Where a text must stay on one line, its line breaks read as blanks: two
// lines never run together into one word.
TEST(TextLayout, OneLineShowsEachLineBreakAsOneBlank)
{
    // CR LF is one break and gives one blank, while LF CR is two breaks and gives two. A break at
    // the end leaves its blank as well, so nothing is trimmed.
    const std::pair<QString, QString> cases[] = {
        {"AB", "AB"},           {"AB\rCD", "AB CD"},       {"AB\r\nCD", "AB CD"}, {"AB\nCD", "AB CD"},
        {"AB\n\rCD", "AB  CD"}, {"AB\r\rCD\r", "AB  CD "}, {"\r\n", " "},         {"", ""},
    };
    for (const auto& [text, line] : cases)
        EXPECT_EQ(textOnOneLine(text), line) << text.toStdString();
}

TEST(TextLayout, PlacesLinesByAlignmentLayoutAndMargins)
{
    struct Case {
        const char* name;
        TAlignment alignment;
        TTextLayout layout;
        int leftMargin, rightMargin;
        QRect rect;
        QString text;
        // Where the first line starts, in the same coordinates as rect; the lines after it are
        // checked by their tops alone.
        qreal x;
        int top;
    };
    // ABC is 24 wide. At the right it starts at 110 - 24 = 86, and centred at 10 + (100 - 24) / 2
    // = 48. A negative right margin moves the right edge outwards, from 110 to 116. Two lines are
    // 30 high: centred in 50 they start at 10, and in 51 the half pixel is dropped, which gives 10
    // again. At the bottom of a rectangle 20 high they start at -10, so the last line stays
    // visible and the first one overflows.
    const std::vector<Case> cases = {
        {"left", taLeftJustify, tlTop, 0, 0, QRect(10, 5, 100, 50), "ABC", 10, 5},
        {"right", taRightJustify, tlTop, 0, 0, QRect(10, 5, 100, 50), "ABC", 110 - 24, 5},
        {"centre", taCenter, tlTop, 0, 0, QRect(10, 5, 100, 50), "ABC", 10 + 38, 5},
        {"left margin", taLeftJustify, tlTop, 5, 0, QRect(10, 5, 100, 50), "ABC", 15, 5},
        {"negative right margin", taRightJustify, tlTop, 0, -6, QRect(10, 5, 100, 50), "ABC", 116 - 24, 5},
        {"shifted by a margin pair", taLeftJustify, tlTop, 2, -2, QRect(10, 5, 100, 50), "ABC", 12, 5},
        {"centred block", taLeftJustify, tlCenter, 0, 0, QRect(0, 0, 100, 50), "A\nB", 0, 25 - 15},
        {"centred block, odd height", taLeftJustify, tlCenter, 0, 0, QRect(0, 0, 100, 51), "A\nB", 0,
         25 - 15},
        {"bottom block", taLeftJustify, tlBottom, 0, 0, QRect(0, 0, 100, 50), "A\nB", 0, 50 - 30},
        {"bottom block taller than the rectangle", taLeftJustify, tlBottom, 0, 0, QRect(0, 0, 100, 20),
         "A\nB", 0, -10},
    };
    const QImage device = blankImage(1, 1);
    const TextMeasure measure(testFont(), &device);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextFormat f;
        f.alignment = c.alignment;
        f.layout = c.layout;
        f.leftMargin = c.leftMargin;
        f.rightMargin = c.rightMargin;
        std::vector<TextLine> lines;
        layoutText(measure, c.rect, c.text, f, [&](const TextLine& line) { lines.push_back(line); });
        // Stops the test here, since the next lines read the first element.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].x, c.x);
        EXPECT_EQ(lines[0].top, c.top);
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].top, lines[0].top + static_cast<int>(i) * kLine);
    }
}

TEST(TextLayout, ExpandsTabsToStopsOfEightAverageCharacters)
{
    const QImage device = blankImage(1, 1);
    const TextMeasure measure(testFont(), &device);
    // Taken from the measure itself and kept as a fraction, as an average width need not be a
    // whole number.
    const qreal stop = 8 * measure.metrics().averageCharWidth();
    TextFormat f;
    // The tab moves on to the next stop instead of adding a fixed width: the A before it is
    // absorbed, and the total is one stop plus the B.
    EXPECT_EQ(measureText(measure, 500, "A\tB", f).width, TextMeasure::pixels(stop + kAdvance));
    // The second tab begins exactly on a stop and must still go on to the following one.
    EXPECT_EQ(measureText(measure, 500, "A\t\tB", f).width, TextMeasure::pixels(2 * stop + kAdvance));

    // The B is drawn at the stop.
    QImage image = blankImage(200, 30);
    QPainter p(&image);
    p.setFont(testFont());
    p.setPen(Qt::black);
    drawText(p, QRect(0, 0, 200, 30), "\tB", TextFormat());
    p.end();
    const QRect ink = inkBounds(image);
    // The ink must lie within the one letter cell that begins at the first stop.
    EXPECT_GE(ink.left(), static_cast<int>(stop));
    EXPECT_LT(ink.right(), static_cast<int>(stop) + kAdvance + 1);
}

TEST(TextLayout, CalcRectAddsTheMarginsToTheWidestLine)
{
    const QImage device = blankImage(1, 1);
    const TextMeasure measure(testFont(), &device);
    TextFormat f;
    f.leftMargin = 3;
    f.rightMargin = 4;
    // The given left and top stay while width and height are replaced: ABCD with both margins is
    // 32 + 7 = 39 wide, and two lines are 30 high. The starting width of 1 has no effect, because
    // nothing wraps here.
    EXPECT_EQ(calcTextRect(measure, QRect(7, 9, 1, 0), "AB\nABCD", f),
              QRect(7, 9, 4 * kAdvance + 7, 2 * kLine));
    // An empty text has no lines, so the height is 0 and only the margins remain as width, even
    // though 50 was passed in.
    EXPECT_EQ(calcTextRect(measure, QRect(7, 9, 50, 0), "", f), QRect(7, 9, 7, 0));
}

// What is measured is what is drawn: the height drawText reports equals the
// measured one, the ink stays in it, and its last line is inked.
TEST(TextLayout, MeasuredHeightEqualsDrawnHeight)
{
    struct Case {
        const char* name;
        QString text;
        int width;
        std::function<void(TextFormat&)> set;
        // Worked out by hand, so that measuring and drawing cannot agree on a wrong number of
        // lines.
        int lines;
    };
    // Wrapping at 40 gives AB CD, EF GH and IJ. With an ellipsis at 48 the long word becomes
    // ABC... and KL MN still fits on the second line. The negative margins widen 24 to 40, so the
    // four words take two lines instead of four.
    const std::vector<Case> cases = {
        {"wrapped", "AB CD EF GH IJ", 5 * kAdvance, [](TextFormat& f) { f.wordBreak = true; }, 3},
        {"ellipsed", "ABCDEFGHIJ\nKLMNOPQRST", 6 * kAdvance, [](TextFormat& f) { f.endEllipsis = true; }, 2},
        {"wrapped and ellipsed", "ABCDEFGHIJ KL MN", 6 * kAdvance,
         [](TextFormat& f) { f.wordBreak = f.endEllipsis = true; }, 2},
        {"negative margins", "AB CD EF GH", 3 * kAdvance,
         [](TextFormat& f) {
             f.wordBreak = true;
             f.leftMargin = -kAdvance;
             f.rightMargin = -kAdvance;
         },
         2},
        {"centred, tabs and line breaks", "A\tB\r\nC\tD\nEF", 100,
         [](TextFormat& f) { f.alignment = taCenter; }, 3},
    };
    // Supplies the place and height; the width comes from each case. Starting at 40 leaves blank
    // space on the left, where ink let out by a negative margin can be seen.
    const QRect rect(40, 10, 0, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextFormat f;
        c.set(f);
        QImage image = blankImage(300, 200);
        QPainter p(&image);
        p.setFont(testFont());
        p.setPen(Qt::black);
        const QRect r(rect.x(), rect.y(), c.width, rect.height());
        // Built from the painter that also draws, so both use the same font and device.
        const TextMeasure measure(p);
        const int measured = measureText(measure, c.width, c.text, f).height;
        const int drawn = drawText(p, r, c.text, f);
        p.end();
        EXPECT_EQ(measured, c.lines * kLine);
        EXPECT_EQ(drawn, measured);
        EXPECT_EQ(calcTextRect(measure, r, c.text, f).height(), measured);
        const QRect ink = inkBounds(image);
        // Without ink the bounds below would mean nothing.
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.top(), r.y());
        EXPECT_LT(ink.bottom(), r.y() + drawn);
        // Ink in the lowest line's band proves that the last line was really drawn and not just
        // counted in the height.
        EXPECT_GE(ink.bottom(), r.y() + drawn - kLine);
        // The margins move the permitted edges: with -8 on both sides and a width of 24, ink may
        // lie from 32 to 71 instead of 40 to 63.
        EXPECT_GE(ink.left(), r.x() + f.leftMargin);
        EXPECT_LE(ink.right(), r.x() + r.width() - f.rightMargin - 1);
    }
}

// With advances of a fraction of a pixel, lines still start on whole pixels,
// fit in what was measured and never pass the rectangle's right edge.
TEST(TextLayout, FractionalAdvancesStayInsideWhatWasMeasured)
{
    QFont font = testFont();
    // Hinting can round advances to whole pixels, which would hide the case under test.
    font.setHintingPreference(QFont::PreferNoHinting);
    for (TAlignment alignment : {taLeftJustify, taRightJustify, taCenter})
        for (bool ellipsis : {false, true}) {
            SCOPED_TRACE(std::to_string(alignment) + (ellipsis ? " ellipsis" : ""));
            QImage image = blankImage(200, 40);
            QPainter p(&image);
            p.setFont(font);
            p.setPen(Qt::black);
            TextFormat f;
            f.alignment = alignment;
            f.endEllipsis = ellipsis;
            // The narrow rectangle is too small for the twenty letters and forces the dots; the
            // wide one is meant to hold the whole text.
            const QRect r(10, 5, ellipsis ? 61 : 181, 30);
            const QString text = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
            const TextMeasure measure(p);
            ASSERT_NE(measure.width("A"), std::floor(measure.width("A"))); // the point of the test
            std::vector<TextLine> lines;
            layoutText(measure, r, text, f, [&](const TextLine& line) { lines.push_back(line); });
            ASSERT_EQ(lines.size(), 1u);
            // Right and centre alignment subtract a fractional width, so the start has to be
            // rounded to a whole pixel.
            EXPECT_EQ(lines[0].x, std::floor(lines[0].x));
            drawText(p, r, text, f);
            p.end();
            const QRect ink = inkBounds(image);
            EXPECT_GE(ink.left(), r.left());
            // QRect::right() is the last pixel inside the rectangle, so ink may touch it.
            EXPECT_LE(ink.right(), r.right());
            EXPECT_LE(ink.width(), measureText(measure, r.width(), text, f).width);
        }
}

// A widget paints through a callback, so that the same drawing can be done
// on the screen path.
class PaintProbe : public QWidget {
public:
    explicit PaintProbe(std::function<void(QPainter&)> paint) : paint_(std::move(paint))
    {
        // Tells Qt that paintEvent covers every pixel itself, so no background is drawn first; the
        // white fill there is therefore required.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Gives the same white ground as the images have, so that whole pictures can be compared.
        p.fillRect(rect(), Qt::white);
        paint_(p);
    }

private:
    std::function<void(QPainter&)> paint_;
};

TEST(TextLayout, EveryPaintDeviceTakesTheSamePath)
{
    // Wrapping and centring both ways are all switched on, so a device that measured differently
    // would shift some line. The last word, 80 pixels wide, does not fit the 70 of the rectangle
    // and covers the overlong case too.
    const auto paint = [](QPainter& p) {
        p.setFont(testFont());
        p.setPen(Qt::black);
        TextFormat f;
        f.wordBreak = true;
        f.alignment = taCenter;
        f.layout = tlCenter;
        drawText(p, QRect(5, 5, 70, 60), "AB CD EF GHIJKLMNOP", f);
    };
    QImage direct = blankImage(80, 70);
    {
        // Each painter has its own block, because it must have ended before the result is read,
        // replayed or compared.
        QPainter p(&direct);
        paint(p);
    }
    // Makes sure that the reference picture shows something, as blank images would all be equal.
    ASSERT_FALSE(inkBounds(direct).isEmpty());

    QPicture picture;
    {
        QPainter p(&picture);
        paint(p);
    }
    QImage replayed = blankImage(80, 70);
    {
        QPainter p(&replayed);
        // Plays the recorded commands into an image, so the comparison covers recording as well as
        // replaying.
        picture.play(&p);
    }
    EXPECT_EQ(replayed, direct);

    QPixmap pixmap(80, 70);
    pixmap.fill(Qt::white);
    {
        QPainter p(&pixmap);
        paint(p);
    }
    // Converted first, because the comparison of two QImages takes their format into account, and
    // a pixmap may use another one.
    EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_RGB32), direct);

    PaintProbe widget(paint);
    // The same size as the reference, since images of different sizes are never equal.
    widget.resize(80, 70);
    EXPECT_EQ(widget.grab().toImage().convertToFormat(QImage::Format_RGB32), direct);
}

} // namespace
} // namespace vendrok::ui
