// The lines of the print component's rich texts: list operations, loading
// and saving RTF and plain text, the failures.
#include "grid/print/out_of_resources_error.h"
#include "grid/print/print_dbgrid_ex.h"
#include "grid/print/rich_edit_strings.h"
#include "grid/print/rich_text_lines.h"
#include "grid/rtf/rich_text_document.h"
#include "support/paths.h"

#include <QBuffer>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>

namespace vendrok::grid {
namespace {

using test::errorOf;
using test::lines;
using test::load;

QByteArray saved(const TRichEditStrings& strings)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    strings.SaveToStream(buffer);
    return buffer.data();
}

QByteArray fixture(const char* name)
{
    QFile file(QString::fromStdString((test::dataPath("grid/rich_text") / name).string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Hands its data out a byte at a time, as a slow stream does.
class ByteByByteDevice : public QIODevice {
public:
    explicit ByteByByteDevice(QByteArray data) : data_(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        if (at_ >= data_.size() || max <= 0)
            return 0;
        *out = data_[at_++];
        return 1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qsizetype at_ = 0;
};

// Refuses every read and write, as a failing disk does.
class FailingDevice : public QIODevice {
public:
    FailingDevice() { open(QIODevice::ReadWrite); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST(TRichEditStrings, LineOperations)
{
    TRichEditStrings s;
    EXPECT_EQ(s.Count(), 0);
    s.Add(QStringLiteral("один"));
    s.Add(QStringLiteral("два"));
    s.Add(QStringLiteral("три"));
    EXPECT_EQ(s.Lines(), lines({"один", "два", "три"}));
    s.Insert(0, QStringLiteral("ноль"));
    s.Insert(99, QStringLiteral("конец"));  // past the last line: added at the end
    s.Insert(-1, QStringLiteral("никуда")); // before the first line: nothing
    EXPECT_EQ(s.Lines(), lines({"ноль", "один", "два", "три", "конец"}));
    s.Put(2, QStringLiteral("2"));
    s.Put(99, QStringLiteral("нет"));
    s.Put(-1, QStringLiteral("нет"));
    EXPECT_EQ(s.Lines(), lines({"ноль", "один", "2", "три", "конец"}));
    s.Delete(0);
    s.Delete(3); // the last line
    s.Delete(99);
    s.Delete(-1);
    EXPECT_EQ(s.Lines(), lines({"один", "2", "три"}));
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Get(1), QStringLiteral("2"));
    EXPECT_EQ(s.Get(3), QString());
    EXPECT_EQ(s.Get(-1), QString());
    // A text with line breaks is several lines.
    s.Insert(1, QStringLiteral("а\r\nб"));
    EXPECT_EQ(s.Lines(), lines({"один", "а", "б", "2", "три"}));
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    s.Add(QString());
    EXPECT_EQ(s.Lines(), lines({""}));
}

// A last empty line is not counted; every other empty line is.
TEST(TRichEditStrings, ALastEmptyLineIsNotCounted)
{
    TRichEditStrings s;
    s.SetText(QStringLiteral("a\r\n\r\nb\r\n"));
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Lines(), lines({"a", "", "b"}));
    s.Delete(2);
    EXPECT_EQ(s.Lines(), lines({"a", ""}));
    s.Add(QStringLiteral("c"));
    EXPECT_EQ(s.Lines(), lines({"a", "", "c"}));
}

TEST(TRichEditStrings, GetReadsAtMost4096Characters)
{
    TRichEditStrings s;
    s.Add(QString(4097, QChar(u'ж')));
    EXPECT_EQ(s.Get(0), QString(4096, QChar(u'ж')));
    EXPECT_EQ(s.Lines()[0].size(), 4097);
}

// A replaced line keeps the look of its first character.
TEST(TRichEditStrings, PutKeepsTheLinesFormatting)
{
    TRichEditStrings s;
    load(s,
         "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\pard\\qc{\\b\\cf1\\fs30 Old}{\\i  rest}\\par plain}");
    s.Put(0, QStringLiteral("Новый"));
    const RichText text = richTextOf(s.document());
    ASSERT_EQ(text.paragraphs.size(), 2u);
    EXPECT_EQ(text.paragraphs[0].alignment, RichAlignment::Center);
    ASSERT_EQ(text.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(text.paragraphs[0].runs[0].text, "Новый");
    EXPECT_EQ(text.paragraphs[0].runs[0].format, (RichCharFormat{true, false, false, 30, 0xFF0000, {}}));
}

// Saved and loaded again, the lines and their formatting are the same.
TEST(TRichEditStrings, SavedAndLoadedGivesTheSameLinesAndFormatting)
{
    TRichEditStrings source;
    QTextCursor c(&source.document());
    QTextBlockFormat centre, right;
    centre.setAlignment(Qt::AlignHCenter);
    right.setAlignment(Qt::AlignRight);
    QTextCharFormat bold, big, italic, underline, face;
    bold.setFontWeight(QFont::Bold);
    face.setFontFamilies({QStringLiteral("DejaVu Serif")});
    big.setFontPointSize(15);
    big.setForeground(QColor(0, 0, 0xC0));
    italic.setFontItalic(true);
    underline.setFontUnderline(true);
    c.setBlockFormat(centre);
    c.insertText(QStringLiteral("Прайс-лист"), bold);
    c.insertText(QStringLiteral(" магазина"), big);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText(QStringLiteral("курсив"), italic);
    c.insertText(QStringLiteral("\t"), QTextCharFormat());
    c.insertText(QStringLiteral("подчёркнуто"), underline);
    c.insertText(QStringLiteral(" €"), face);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertBlock(right, QTextCharFormat());
    c.insertText(QStringLiteral("Директор: Иванов"));
    const QStringList before = source.Lines();
    ASSERT_EQ(before.size(), 4);
    TRichEditStrings copy;
    load(copy, saved(source));
    EXPECT_EQ(copy.Lines(), before);
    EXPECT_EQ(richTextOf(copy.document()), richTextOf(source.document()));
    const RichText text = richTextOf(copy.document());
    EXPECT_EQ(text.paragraphs[0].alignment, RichAlignment::Center);
    EXPECT_EQ(text.paragraphs[3].alignment, RichAlignment::Right);
    EXPECT_TRUE(text.paragraphs[0].runs[0].format.bold);
    EXPECT_EQ(text.paragraphs[0].runs.back().format.halfPoints, 30);
    EXPECT_EQ(text.paragraphs[0].runs.back().format.color, 0x0000C0u);
    EXPECT_EQ(copy.Lines()[1], QStringLiteral("курсив\tподчёркнуто €"));
    EXPECT_TRUE(text.paragraphs[1].runs[0].format.italic);
    EXPECT_TRUE(text.paragraphs[1].runs[2].format.underline);
    EXPECT_EQ(text.paragraphs[1].runs[3].format.face, "DejaVu Serif");
    // The component's setter copies the same way.
    TPrintDBGridEx component;
    component.SetAfterGridText(source);
    EXPECT_EQ(richTextOf(component.AfterGridText().document()), richTextOf(source.document()));
}

TEST(TRichEditStrings, LoadsAnEditorsDocument)
{
    TRichEditStrings s;
    load(s, fixture("editor-cp1251.rtf"));
    EXPECT_EQ(s.Lines(), lines({"Прайс-лист", "Цена: 12,50 руб.", "Директор\tИванов"}));
    // The text keeps the face its font table names.
    QTextCursor second(s.document().findBlockByNumber(1));
    second.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(second.charFormat().font().families().value(0), QStringLiteral("Arial CYR"));
}

// Bytes that are no RTF this program reads are Windows-1251 text, whatever
// the locale.
TEST(TRichEditStrings, WhatIsNoRtfLoadsAsPlainText)
{
    TRichEditStrings s;
    load(s, QByteArray("\xD6\xE5\xED\xE0 12,50\r\n\xF0\xF3\xE1.\r\n"));
    EXPECT_EQ(s.Lines(), lines({"Цена 12,50", "руб."}));
    for (const char* broken : {"broken-truncated.rtf", "broken-bad-escape.rtf", "broken-too-deep.rtf"}) {
        const QByteArray bytes = fixture(broken);
        load(s, bytes);
        EXPECT_EQ(s.Lines(), QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            << broken;
    }
    // With PlainText even RTF is read as its characters, and saved as text.
    s.PlainText = true;
    load(s, "{\\rtf1 \\b a\\par b}");
    EXPECT_EQ(s.Lines(), lines({"{\\rtf1 \\b a\\par b}"}));
    s.SetText(QStringLiteral("Цена\nруб."));
    EXPECT_EQ(saved(s), QByteArray("\xD6\xE5\xED\xE0\r\n\xF0\xF3\xE1."));
}

// CR, LF and CR LF are each one line break, also where a slow stream cuts
// them in two.
TEST(TRichEditStrings, LineBreaksOfAnyKindAreOne)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {"a\rb", lines({"a", "b"})},
        {"a\nb", lines({"a", "b"})},
        {"a\r\nb", lines({"a", "b"})},
        {"a\r\n\r\nb", lines({"a", "", "b"})},
        {"a\n\rb", lines({"a", "", "b"})},
        {"a\r\r\nb", lines({"a", "", "b"})},
        {"a\r", lines({"a"})},
        {"\r\na", lines({"", "a"})},
    };
    for (const Case& c : cases) {
        TRichEditStrings whole, slow;
        load(whole, c.bytes);
        EXPECT_EQ(whole.Lines(), c.lines) << c.bytes.toStdString();
        ByteByByteDevice device(c.bytes);
        slow.LoadFromStream(device);
        EXPECT_EQ(slow.Lines(), c.lines) << c.bytes.toStdString();
        if (c.bytes.endsWith('\r'))
            continue; // inserted, a last break starts a line of its own
        TRichEditStrings inserted;
        inserted.Add(QString::fromLatin1(c.bytes));
        EXPECT_EQ(inserted.Lines(), c.lines) << c.bytes.toStdString();
    }
}

// Each failure raises its text and leaves the lines as they were.
TEST(TRichEditStrings, FailuresRaiseTheirTexts)
{
    TRichEditStrings s;
    s.MaxLength = 10;
    s.Add(QStringLiteral("123456"));                              // 7 characters with its break
    EXPECT_EQ(errorOf([&] { s.Add(QStringLiteral("ab")); }), ""); // 10: fits
    EXPECT_EQ(errorOf([&] { s.Add(QString()); }), "RichEdit line insertion error"); // 11
    EXPECT_EQ(errorOf([&] { s.Insert(0, QStringLiteral("x")); }), "RichEdit line insertion error");
    EXPECT_EQ(errorOf([&] { s.Put(1, QStringLiteral("abc")); }), "RichEdit line insertion error");
    EXPECT_EQ(s.Lines(), lines({"123456", "ab"}));

    EXPECT_EQ(errorOf([&] { load(s, "0123456789A"); }), "Failed to Load Stream");
    EXPECT_EQ(errorOf([&] { load(s, "{\\rtf1 0123456789A}"); }), "Failed to Load Stream");
    QBuffer closed;
    EXPECT_EQ(errorOf([&] { s.LoadFromStream(closed); }), "Failed to Load Stream");
    FailingDevice failing;
    EXPECT_EQ(errorOf([&] { s.LoadFromStream(failing); }), "Failed to Load Stream");
    EXPECT_EQ(s.Lines(), lines({"123456", "ab"}));

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_EQ(errorOf([&] { s.SaveToStream(readOnly); }), "Failed to Save Stream");
    EXPECT_EQ(errorOf([&] { s.SaveToStream(failing); }), "Failed to Save Stream");
    s.PlainText = true;
    EXPECT_EQ(errorOf([&] { s.SaveToStream(failing); }), "Failed to Save Stream");
}

} // namespace
} // namespace vendrok::grid
