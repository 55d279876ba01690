// The RTF reader and writer of the print component's rich texts.
#include "grid/rtf/rich_text_rtf_reader.h"
#include "grid/rtf/rich_text_rtf_writer.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vendrok::grid {

// Runs as the failures show them.
void PrintTo(const RichRun& run, std::ostream* out)
{
    const RichCharFormat& f = run.format;
    *out << '"' << run.text << "\" " << (f.bold ? "b" : "") << (f.italic ? "i" : "")
         << (f.underline ? "u" : "") << " fs" << f.halfPoints;
    if (f.color)
        *out << " #" << std::hex << *f.color << std::dec;
    if (!f.face.empty())
        *out << " '" << f.face << "'";
}

namespace {

std::string readFixture(const std::string& name)
{
    std::ifstream in(test::dataPath("grid/rich_text") / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

RichText read(std::string_view rtf)
{
    const RichTextReadResult result = readRichTextRtf(rtf);
    EXPECT_TRUE(result.text) << rtf << ": " << result.error;
    return result.text.value_or(RichText{});
}

std::vector<std::string> paragraphTexts(const RichText& text)
{
    std::vector<std::string> out;
    for (const RichParagraph& p : text.paragraphs)
        out.push_back(p.text());
    return out;
}

RichCharFormat format(bool bold, bool italic, bool underline, int halfPoints = 0,
                      std::optional<std::uint32_t> color = std::nullopt, std::string face = {})
{
    return RichCharFormat{bold, italic, underline, halfPoints, color, std::move(face)};
}

// The runs' texts, each with its font face.
std::vector<std::pair<std::string, std::string>> runFaces(const RichText& text)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const RichParagraph& p : text.paragraphs)
        for (const RichRun& run : p.runs)
            out.emplace_back(run.text, run.format.face);
    return out;
}

// Texts as the reader takes them: escapes, Unicode with its fallbacks,
// destinations passed over, control symbols, raw Windows-1251 bytes.
TEST(RichTextRtfReader, TextsOfLiteralDocuments)
{
    struct Case {
        const char* rtf;
        std::vector<std::string> paragraphs;
    };
    const std::vector<Case> cases = {
        {"{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'ec\\'e5\\'f0}", {"Пример"}},
        {"{\\rtf1 \xD1\xFB\xF0 \xB8\xA8}", {"Сыр ёЁ"}},
        {"{\\rtf1 \\u1071?\\u1103?}", {"Яя"}},
        {"{\\rtf1\\uc2 \\u1071\\'c0\\'c1z}", {"Яz"}},
        {"{\\rtf1\\uc0 \\u1071 z}", {"Яz"}},
        {"{\\rtf1 \\u8364\\'88}", {"€"}},
        {"{\\rtf1 \\u-3?}", {"\xEF\xBF\xBD"}},
        {"{\\rtf1 \\u-10179?\\u-8704?}", {"\xF0\x9F\x98\x80"}}, // a surrogate pair
        {"{\\rtf1 \\u-10179?x}", {"\xEF\xBF\xBDx"}},            // a lone high surrogate
        {"{\\rtf1 a\\{b\\}c\\\\d\\~e}",
         {"a{b}c\\d\xC2\xA0"
          "e"}},
        {"{\\rtf1 a\\tab b\\line c\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
         {"a\tb\xE2\x80\xA8"
          "c—–•‘’“”"}},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\*\\unknown hidden}{\\info{\\title T}}a"
         "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}b}",
         {"alinkb"}},
        {"{\\rtf1 a{\\pict\\bin3 }{x}b}", {"ab"}},
        {"{\\rtf1 a\r\nb\\par c\\\r\nd}", {"ab", "c", "d"}},
        {"{\\rtf1 a\\par}", {"a", ""}},
        {"{\\rtf1 a\x01\x7F"
         "b}tail",
         {"ab"}},
        {"\r\n {\\rtf1 a}", {"a"}},
        {"{\\rtf1 \\u0?\\u13?x}", {"x"}},
        // Table rows: a paragraph each, a tab between cells, none after the last.
        {"{\\rtf1\\trowd\\cellx1000\\cellx2000 \\intbl A\\cell B\\cell\\row\\pard C\\par}", {"A\tB", "C", ""}},
        {"{\\rtf1 \\intbl\\cell\\cell x\\cell\\cell\\row y}", {"\t\tx", "y"}},
        {"{\\rtf1 \\intbl a\\cell{\\*\\unknown\\row}b\\cell\\row}", {"a\tb", ""}},
        {"{\\rtf1 \\intbl a\\nestcell b\\nestcell{\\*\\nesttableprops\\nestrow}c\\cell\\row}", {"a\tb\tc", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paragraphTexts(read(c.rtf)), c.paragraphs) << c.rtf;
}

TEST(RichTextRtfReader, FormattingOfALiteralDocument)
{
    const RichText text = read("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                               "\\pard\\qc{\\b\\fs28 A}\\i B\\cf2\\ul C\\plain D\\par"
                               "\\pard\\qr\\b\\b0\\ul\\ul0 E\\cf9 F\\cf1\\fs0 G\\fs99999 H\\par"
                               "\\pard\\qj\\uld I\\ulnone J}");
    ASSERT_EQ(text.paragraphs.size(), 3u);
    EXPECT_EQ(text.paragraphs[0].alignment, RichAlignment::Center);
    EXPECT_EQ(text.paragraphs[0].runs, (std::vector<RichRun>{{"A", format(true, false, false, 28)},
                                                             {"B", format(false, true, false)},
                                                             {"C", format(false, true, true, 0, 0x008000)},
                                                             {"D", format(false, false, false)}}));
    EXPECT_EQ(text.paragraphs[1].alignment, RichAlignment::Right);
    EXPECT_EQ(text.paragraphs[1].runs,
              (std::vector<RichRun>{{"EF", format(false, false, false)},
                                    {"G", format(false, false, false, 0, 0xFF0000)},
                                    {"H", format(false, false, false, 3276, 0xFF0000)}}));
    EXPECT_EQ(text.paragraphs[2].alignment, RichAlignment::Justify);
    // \pard leaves the characters' formatting as it was.
    EXPECT_EQ(text.paragraphs[2].runs,
              (std::vector<RichRun>{{"I", format(false, false, true, 3276, 0xFF0000)},
                                    {"J", format(false, false, false, 3276, 0xFF0000)}}));
}

// A document as an editor writes it: font and colour tables, a generator
// note, Windows-1251 text in \'xx escapes. The font table's entry 0 names
// its face "Arial CYR" (the "Arial" beside it is a \*\fname, passed over).
TEST(RichTextRtfReader, AnEditorsDocument)
{
    const RichText text = read(readFixture("editor-cp1251.rtf"));
    EXPECT_EQ(paragraphTexts(text),
              (std::vector<std::string>{"Прайс-лист", "Цена: 12,50 руб.", "Директор\tИванов", ""}));
    const std::string face = "Arial CYR";
    EXPECT_EQ(text.paragraphs[0].alignment, RichAlignment::Center);
    EXPECT_EQ(text.paragraphs[0].runs,
              (std::vector<RichRun>{{"Прайс-лист", format(true, false, false, 32, std::nullopt, face)}}));
    EXPECT_EQ(text.paragraphs[1].alignment, RichAlignment::Left);
    EXPECT_EQ(text.paragraphs[1].runs,
              (std::vector<RichRun>{{"Цена: ", format(false, false, false, 20, std::nullopt, face)},
                                    {"12,50", format(false, true, false, 20, 0xFF0000, face)},
                                    {" руб.", format(false, false, false, 20, std::nullopt, face)}}));
    EXPECT_EQ(text.paragraphs[2].runs,
              (std::vector<RichRun>{{"Директор", format(false, false, true, 20, std::nullopt, face)},
                                    {"\t", format(false, false, false, 20, std::nullopt, face)},
                                    {"Иванов", format(false, false, false, 20, 0x000080, face)}}));
}

// Font faces: each \fN names its entry in the font table, with or without
// a group of its own, up to its ";"; \deffN is the face of text without a
// \f of its own, and \plain goes back to it. A number the table does not
// hold, and text without \f in a document without \deff, have no face.
TEST(RichTextRtfReader, FontFacesFromTheFontTable)
{
    using Runs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* rtf;
        Runs runs;
    };
    const std::vector<Case> cases = {
        {"{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\froman\\fprq2 Times New Roman;}}"
         "a\\f1 b\\plain c{\\f7 d}\\b e}",
         {{"a", "Arial"}, {"b", "Times New Roman"}, {"c", "Arial"}, {"d", ""}, {"e", "Arial"}}},
        {"{\\rtf1{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fmodern Courier;}\\f1 x\\f0 y}",
         {{"x", "Courier"}, {"y", "Helvetica"}}},
        // Panose numbers and alternative names are passed over; a name
        // takes \'xx bytes as Windows-1251 and \u characters.
        {"{\\rtf1{\\fonttbl{\\f0\\froman{\\*\\panose 02020603050405020304}Times New Roman{\\*\\falt Times};}"
         "{\\f1 \\'cc\\'ee\\'e9 \\u1064?;}}\\f0 a\\f1 b}",
         {{"a", "Times New Roman"}, {"b", "Мой Ш"}}},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}a\\f0 b}", {{"a", ""}, {"b", "Arial"}}},
        {"{\\rtf1\\deff3{\\fonttbl{\\f0 Arial;}}a}", {{"a", ""}}},
        // An entry that ends with its group instead of a ";"; a group inside
        // an entry does not end it.
        {"{\\rtf1{\\fonttbl{\\f2 Arial Narrow }}\\f2 a}", {{"a", "Arial Narrow"}}},
        {"{\\rtf1{\\fonttbl{\\f0{\\fprq2}Arial;}}\\f0 a}", {{"a", "Arial"}}},
        // A later table entry of the same number replaces the earlier one.
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f0 Verdana;}}\\f0 a}", {{"a", "Verdana"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runFaces(read(c.rtf)), c.runs) << c.rtf;
}

TEST(RichTextRtfReader, BrokenDocumentsAreRefusedWithTheirReason)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"broken-truncated.rtf", "ends before its groups close"},
        {"broken-bad-escape.rtf", "two hex digits"},
        {"broken-too-deep.rtf", "nested too deep"},
        {"broken-binary-past-end.rtf", "binary data runs past"},
    };
    for (const auto& [file, reason] : cases) {
        const std::string bytes = readFixture(file);
        ASSERT_FALSE(bytes.empty()) << file;
        const RichTextReadResult result = readRichTextRtf(bytes);
        EXPECT_FALSE(result.text) << file;
        EXPECT_NE(result.error.find(reason), std::string::npos) << file << ": " << result.error;
    }
    for (const char* bytes : {"", "plain text", "{\\rt", "{\\rtf1 a\\", "{\\rtf1 \\'c", "{rtf1 a}"})
        EXPECT_FALSE(readRichTextRtf(bytes).text) << bytes;
}

// Groups as deep as allowed are read; one more is refused.
TEST(RichTextRtfReader, NestingLimit)
{
    auto nested = [](int depth) {
        return "{\\rtf1 " + std::string(std::size_t(depth - 1), '{') + "x" +
               std::string(std::size_t(depth), '}');
    };
    EXPECT_TRUE(readRichTextRtf(nested(256)).text);
    EXPECT_FALSE(readRichTextRtf(nested(257)).text);
}

TEST(RichTextRtfWriter, WritesParagraphsRunsAndTheColourTable)
{
    RichText text;
    text.paragraphs[0].alignment = RichAlignment::Center;
    text.paragraphs[0].append("Я {1}", format(true, false, false, 0, 0xFF0000));
    text.paragraphs[0].append(" ok\t", format(false, false, false));
    text.paragraphs.emplace_back();
    EXPECT_EQ(richTextRtf(text), "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\r\n"
                                 "{\\colortbl;\\red255\\green0\\blue0;}\r\n"
                                 "\\pard\\qc{\\b\\cf1 \\u1071? \\{1\\}}{ ok\\tab }\\par\r\n"
                                 "\\pard\\ql}\r\n");
}

// Faces go to a font table in the order of first use; the table names no
// default face, so a run without one stays without. A face loses what a
// font table cannot hold: ";", tabs, breaks and blanks at its ends.
TEST(RichTextRtfWriter, WritesFontFacesToTheFontTable)
{
    RichText text;
    text.paragraphs[0].append("a", format(false, false, false, 0, std::nullopt, "Arial"));
    text.paragraphs[0].append("b", format(false, false, false));
    text.paragraphs[0].append("c", format(true, false, false, 24, std::nullopt, "Мой"));
    text.paragraphs[0].append("d", format(false, false, false, 0, std::nullopt, " Ar;ial\t"));
    EXPECT_EQ(richTextRtf(text), "{\\rtf1\\ansi\\ansicpg1251\\uc1\r\n"
                                 "{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}"
                                 "{\\f1\\fnil\\fcharset204 \\u1052?\\u1086?\\u1081?;}}\r\n"
                                 "\\pard\\ql{\\f0 a}{b}{\\b\\f1\\fs24 c}{\\f0 d}}\r\n");
}

// What the writer writes reads back as the same paragraphs and runs.
TEST(RichTextRtfWriter, ReadsBackAsTheSameText)
{
    RichText all;
    all.paragraphs[0].alignment = RichAlignment::Right;
    all.paragraphs[0].append("  лидирующие пробелы", format(false, false, false));
    all.paragraphs[0].append("жирный", format(true, false, false));
    all.paragraphs[0].append("курсив", format(false, true, false, 9));
    all.paragraphs[0].append("подчёркнутый", format(false, false, true, 0, 0x0000FF));
    all.paragraphs[0].append("всё", format(true, true, true, 3276, 0x010203));
    all.paragraphs[0].append("лицо", format(false, false, false, 0, std::nullopt, "Times New Roman"));
    all.paragraphs[0].append("{лицо}", format(false, false, false, 0, std::nullopt, "Шрифт \\{1} €"));
    all.paragraphs.emplace_back().alignment = RichAlignment::Center; // empty, centred
    RichParagraph& third = all.paragraphs.emplace_back();
    third.alignment = RichAlignment::Justify;
    third.append("a\tb\xE2\x80\xA8"
                 "c \\ { } € \xF0\x9F\x98\x80 \xC2\x98",
                 format(false, false, false, 0, 0));
    third.append("9 digits after a word", format(false, false, false, 24));
    all.paragraphs.emplace_back().alignment = RichAlignment::Right; // the last one, empty
    for (const RichText& text : {RichText{}, all}) {
        const std::string rtf = richTextRtf(text);
        const RichTextReadResult back = readRichTextRtf(rtf);
        ASSERT_TRUE(back.text) << back.error;
        EXPECT_EQ(*back.text, text) << rtf;
    }
}

} // namespace
} // namespace vendrok::grid
