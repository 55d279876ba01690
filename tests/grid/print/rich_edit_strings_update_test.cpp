// The rich-text lines' change notices, updates and files.
#include "grid/print/out_of_resources_error.h"
#include "grid/print/rich_edit_strings.h"
#include "grid/print/rich_text_lines.h"
#include "grid/rtf/rich_text_document.h"
#include "support/temp_dir.h"
#include "support_qt/expect_soon.h"
#include "support_qt/paint_counter.h"

#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>

namespace vendrok::grid {
namespace {

using test::errorOf;
using test::lines;

// The change event and the holder's change signal, counted.
struct Notices {
    explicit Notices(TRichEditStrings& s) : spy(&s.holder(), &QTextEdit::textChanged)
    {
        s.OnChange = [this] { ++events; };
    }
    // Both, since the last look.
    std::pair<int, int> take()
    {
        const std::pair<int, int> seen{events, static_cast<int>(spy.count())};
        events = 0;
        spy.clear();
        return seen;
    }
    int events = 0;
    QSignalSpy spy;
};

// One notice per line added on its own; none for the whole text set at
// once; one for a bulk add, at its end, not one per line.
TEST(TRichEditStringsNotices, OnePerChangeNoneForSetTextOneForABulkAdd)
{
    TRichEditStrings s;
    Notices n(s);
    s.Add(QStringLiteral("один"));
    EXPECT_EQ(n.take(), std::make_pair(1, 1));
    s.Put(0, QStringLiteral("1"));
    EXPECT_EQ(n.take(), std::make_pair(1, 1));

    s.SetText(QStringLiteral("а\r\nб"));
    EXPECT_EQ(s.Lines(), lines({"а", "б"}));
    EXPECT_EQ(n.take(), std::make_pair(0, 0));

    s.AddStrings(lines({"в", "г", "д"}));
    EXPECT_EQ(s.Lines(), lines({"а", "б", "в", "г", "д"}));
    // The holder spy every line; the event hears only the end.
    EXPECT_EQ(n.take(), std::make_pair(1, 4));

    // The event is back after the bulk add.
    s.Delete(0);
    EXPECT_EQ(n.take(), std::make_pair(1, 1));
}

// Line by line inside an update: each line, and the end of the outermost
// update once more.
TEST(TRichEditStringsNotices, AnUpdateEndsWithOneNotice)
{
    TRichEditStrings s;
    Notices n(s);
    s.BeginUpdate();
    s.BeginUpdate();
    s.Add(QStringLiteral("a"));
    s.Add(QStringLiteral("b"));
    s.EndUpdate();
    EXPECT_EQ(n.take(), std::make_pair(2, 2));
    s.EndUpdate();
    EXPECT_EQ(n.take(), std::make_pair(1, 1));
    s.EndUpdate(); // one too many changes nothing
    EXPECT_EQ(n.take(), std::make_pair(0, 0));
}

// A line refused in the middle of a bulk add: the lines before it stay, the
// update ends with its notice, and the event is attached again.
TEST(TRichEditStringsNotices, ARefusedBulkAddStillEndsItsUpdate)
{
    TRichEditStrings s;
    s.MaxLength = 4;
    Notices n(s);
    EXPECT_EQ(errorOf([&] { s.AddStrings(lines({"a", "b", "cde", "f"})); }), "RichEdit line insertion error");
    EXPECT_EQ(s.Lines(), lines({"a", "b"}));
    EXPECT_EQ(n.take().first, 1);
    s.Delete(0);
    EXPECT_EQ(n.take().first, 1);
}

// While the holder shows, an update keeps it from redrawing; its end
// redraws it at once. A holder out of sight is left as it is.
TEST(TRichEditStringsNotices, AShowingHolderIsNotRedrawnDuringAnUpdate)
{
    TRichEditStrings s;
    s.BeginUpdate();
    EXPECT_TRUE(s.holder().updatesEnabled());
    s.EndUpdate();

    s.holder().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.holder()));
    vendrok::test::PaintCounter counter(s.holder().viewport());
    s.BeginUpdate();
    EXPECT_FALSE(s.holder().updatesEnabled());
    for (int i = 0; i < 20; ++i)
        s.Add(QStringLiteral("строка %1").arg(i));
    s.holder().viewport()->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    s.EndUpdate();
    EXPECT_TRUE(s.holder().updatesEnabled());
    EXPECT_GE(counter.paints, 1);

    // Hidden in the middle of an update, it still gets its redrawing back.
    s.BeginUpdate();
    s.holder().hide();
    s.EndUpdate();
    EXPECT_TRUE(s.holder().updatesEnabled());
}

// Files go through the stream operations: RTF by default, Windows-1251
// text with PlainText; a file that cannot be opened raises the stream's
// failure.
TEST(TRichEditStringsFiles, SavedToAFileAndLoadedBack)
{
    test::TempDir dir;
    const QString rtf = QString::fromStdString((dir / "text.rtf").string());
    TRichEditStrings source;
    QBuffer stream;
    stream.setData(
        "{\\rtf1{\\fonttbl{\\f0 DejaVu Serif;}}\\pard\\qc{\\b\\f0 \\'d6\\'e5\\'ed\\'e0}\\par 12,50}");
    stream.open(QIODevice::ReadOnly);
    source.LoadFromStream(stream);
    source.SaveToFile(rtf);
    QFile saved(rtf);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("{\\rtf1"));
    TRichEditStrings copy;
    copy.LoadFromFile(rtf);
    EXPECT_EQ(copy.Lines(), lines({"Цена", "12,50"}));
    EXPECT_EQ(richTextOf(copy.document()), richTextOf(source.document()));

    const QString txt = QString::fromStdString((dir / "text.txt").string());
    copy.PlainText = true;
    copy.SaveToFile(txt);
    QFile plain(txt);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), QByteArray("\xD6\xE5\xED\xE0\r\n12,50"));
    TRichEditStrings fromText;
    fromText.LoadFromFile(txt);
    EXPECT_EQ(fromText.Lines(), lines({"Цена", "12,50"}));

    const QString missing = QString::fromStdString((dir / "no" / "such.rtf").string());
    EXPECT_EQ(errorOf([&] { fromText.LoadFromFile(missing); }), "Failed to Load Stream");
    EXPECT_EQ(errorOf([&] { fromText.SaveToFile(missing); }), "Failed to Save Stream");
    EXPECT_EQ(fromText.Lines(), lines({"Цена", "12,50"}));
}

} // namespace
} // namespace vendrok::grid
