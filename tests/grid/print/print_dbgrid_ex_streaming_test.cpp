// The print component's rich texts as stream properties of a stored
// component, "BeforeGridText_Data" and "AfterGridText_Data".
#include "grid/print/print_dbgrid_ex.h"
#include "grid/print/rich_text_lines.h"
#include "grid/rtf/rich_text_document.h"

#include <QBuffer>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::load;

// A list holding plain Windows-1251 text streams its bytes as they are.
TEST(PrintDBGridExStreaming, EachTextIsWrittenAsItsStreamsBytes)
{
    TPrintDBGridEx component;
    TRichEditStrings& before = component.BeforeGridText();
    before.PlainText = true;
    before.SetText(QStringLiteral("Цена"));
    EXPECT_EQ(component.WriteStreamProperties(), "BeforeGridText_Data = {\n"
                                                 "  D6E5EDE0}\n");
    // 32 bytes to a line; the after text follows the before text.
    TRichEditStrings& after = component.AfterGridText();
    after.PlainText = true;
    after.SetText(QString(33, QChar(u'a')) + QStringLiteral("\nб"));
    EXPECT_EQ(component.WriteStreamProperties(),
              "BeforeGridText_Data = {\n"
              "  D6E5EDE0}\n"
              "AfterGridText_Data = {\n"
              "  6161616161616161616161616161616161616161616161616161616161616161\n"
              "  610D0AE1}\n");
}

// Nothing is written for a list that was never made or holds no line.
TEST(PrintDBGridExStreaming, WrittenOnlyForAListWithALine)
{
    TPrintDBGridEx component;
    EXPECT_EQ(component.WriteStreamProperties(), "");
    component.BeforeGridText();
    component.AfterGridText().SetText(QStringLiteral("\r\n"));
    ASSERT_EQ(component.AfterGridText().Count(), 1);
    // Empty but formatted: still no line.
    component.BeforeGridText().document().setHtml(QStringLiteral("<b></b>"));
    ASSERT_EQ(component.BeforeGridText().Count(), 0);
    const std::string written = component.WriteStreamProperties();
    EXPECT_EQ(written.find("BeforeGridText_Data"), std::string::npos);
    EXPECT_EQ(written.rfind("AfterGridText_Data = {\n", 0), 0u) << written;
    component.AfterGridText().Clear();
    EXPECT_EQ(component.WriteStreamProperties(), "");
}

// A component written and read back has the same rich texts: lines,
// paragraphs, fonts, colours. The setters copy the same way.
TEST(PrintDBGridExStreaming, ReadBackGivesTheSameRichTexts)
{
    TRichEditStrings before, after;
    load(before,
         "{\\rtf1{\\fonttbl{\\f0 DejaVu Serif;}}{\\colortbl;\\red0\\green0\\blue192;}"
         "\\pard\\qc{\\b\\f0\\fs32 \\'cf\\'f0\\'e0\\'e9\\'f1}\\par\\pard\\qr{\\i\\cf1 \\u8364? 12,50}}");
    load(after, "{\\rtf1 \\ul \\'c4\\'e8\\'f0\\'e5\\'ea\\'f2\\'ee\\'f0\\ulnone\\tab x\\par}");
    TPrintDBGridEx component;
    component.SetBeforeGridText(before);
    component.SetAfterGridText(after);
    EXPECT_EQ(richTextOf(component.BeforeGridText().document()), richTextOf(before.document()));
    EXPECT_EQ(richTextOf(component.AfterGridText().document()), richTextOf(after.document()));

    const std::string written = component.WriteStreamProperties();
    TPrintDBGridEx copy;
    EXPECT_EQ(copy.ReadStreamProperties(written), "");
    EXPECT_EQ(copy.BeforeGridText().Lines(),
              (QStringList{QStringLiteral("Прайс"), QStringLiteral("€ 12,50")}));
    EXPECT_EQ(richTextOf(copy.BeforeGridText().document()), richTextOf(before.document()));
    EXPECT_EQ(copy.AfterGridText().Lines(), (QStringList{QStringLiteral("Директор\tx")}));
    EXPECT_EQ(richTextOf(copy.AfterGridText().document()), richTextOf(after.document()));
    EXPECT_EQ(copy.WriteStreamProperties(), written);

    // Read onto a component with texts of its own: a property replaces its
    // text, and a text without a property stays.
    TPrintDBGridEx onlyAfter;
    onlyAfter.SetAfterGridText(after);
    TPrintDBGridEx target;
    target.BeforeGridText().SetText(QStringLiteral("старый"));
    target.AfterGridText().SetText(QStringLiteral("старый"));
    EXPECT_EQ(target.ReadStreamProperties(onlyAfter.WriteStreamProperties()), "");
    EXPECT_EQ(target.BeforeGridText().Lines(), QStringList{QStringLiteral("старый")});
    EXPECT_EQ(richTextOf(target.AfterGridText().document()), richTextOf(after.document()));
}

// The setters take any string list, loaded as a stream of its text loads:
// a plain list's lines become plain paragraphs (each character kept, also
// one Windows-1251 has no code for); a list whose text is RTF, over one line
// or several, gives the formatted text; an empty list empties the text.
TEST(PrintDBGridExStreaming, TheSettersTakeAPlainStringList)
{
    const QByteArray rtf = "{\\rtf1 {\\b \\'c6\\'e8\\'f0} x\\par}";
    TRichEditStrings formatted;
    load(formatted, rtf);
    ASSERT_EQ(formatted.Lines(), QStringList{QStringLiteral("Жир x")});

    TPrintDBGridEx component;
    const QStringList plain = test::lines({"Прайс на 01.02", "", "{не rtf}", "✓ €"});
    component.SetBeforeGridText(plain);
    EXPECT_EQ(component.BeforeGridText().Lines(), plain);
    component.SetAfterGridText(QStringList{QString::fromLatin1(rtf)});
    EXPECT_EQ(richTextOf(component.AfterGridText().document()), richTextOf(formatted.document()));
    component.SetAfterGridText(
        QStringList{QStringLiteral("{\\rtf1 {\\b \\'c6\\'e8\\'f0}"), QStringLiteral(" x\\par}")});
    EXPECT_EQ(richTextOf(component.AfterGridText().document()), richTextOf(formatted.document()));

    component.SetBeforeGridText(QStringList{});
    EXPECT_EQ(component.BeforeGridText().Count(), 0);
}

// Text that is no such stream is refused with its line; both texts stay.
TEST(PrintDBGridExStreaming, UnreadableStreamIsRefusedAndChangesNothing)
{
    struct Case {
        const char* text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"BeforeGridText_Data = {\n  6162}\nColumns = <>\n", "Строка 3: ожидалось \"имя = {\""},
        {"Title_Data = {\n  61}\n", "Строка 1: неизвестное свойство \"Title_Data\""},
        {"AfterGridText_Data = {\n  616}\n",
         "Строка 2: неверные шестнадцатеричные данные свойства AfterGridText_Data"},
        {"AfterGridText_Data = {\n  61 62}\n",
         "Строка 2: неверные шестнадцатеричные данные свойства AfterGridText_Data"},
        {"AfterGridText_Data = {\n  6G}\n",
         "Строка 2: неверные шестнадцатеричные данные свойства AfterGridText_Data"},
        {"BeforeGridText_Data = {\n  6162\n", "Строка 2: данные свойства BeforeGridText_Data не закончены"},
        {"BeforeGridText_Data = {\n  41}\nAfterGridText_Data = {\n  6162",
         "Строка 4: данные свойства AfterGridText_Data не закончены"},
    };
    for (const Case& c : cases) {
        TPrintDBGridEx component;
        component.BeforeGridText().SetText(QStringLiteral("до"));
        component.AfterGridText().SetText(QStringLiteral("после"));
        EXPECT_EQ(component.ReadStreamProperties(c.text), c.error) << c.text;
        EXPECT_EQ(component.BeforeGridText().Lines(), QStringList{QStringLiteral("до")}) << c.text;
        EXPECT_EQ(component.AfterGridText().Lines(), QStringList{QStringLiteral("после")}) << c.text;
    }

    // A stream the list refuses (it holds more than the list takes) changes
    // neither text, not even the one read before it.
    TPrintDBGridEx component;
    component.BeforeGridText().SetText(QStringLiteral("до"));
    component.AfterGridText().MaxLength = 2;
    EXPECT_EQ(
        component.ReadStreamProperties("BeforeGridText_Data = {\n  41}\nAfterGridText_Data = {\n  616263}\n"),
        "AfterGridText_Data: Failed to Load Stream");
    EXPECT_EQ(component.BeforeGridText().Lines(), QStringList{QStringLiteral("до")});
    EXPECT_EQ(component.AfterGridText().Count(), 0);

    // Empty text reads as nothing; an empty property as an empty text.
    EXPECT_EQ(component.ReadStreamProperties(" \n\n"), "");
    EXPECT_EQ(component.ReadStreamProperties("BeforeGridText_Data = {}\n"), "");
    EXPECT_EQ(component.BeforeGridText().Count(), 0);
}

} // namespace
} // namespace vendrok::grid
