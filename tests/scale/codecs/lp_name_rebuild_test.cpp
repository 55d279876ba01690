/*
 * Checks how the two 28-byte name lines of an LP reply become the name fields of a record. Small
 * helpers build the lines in OEM 866, the table states the expected alignment, image, texts and
 * label for each pair, and one loop runs RebuildNameFromLines over the rows. A second test holds
 * both forms of cleanScaleText to the plain rule they must equal, over many pairs of text and
 * separator.
 */
#include "scale/codecs/lp_name_lines.h"
#include "scale/records/goods_record.h"
#include "scale/records/record_text.h"
#include "scale/wire/wire_text.h"

#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace s = vendrok::scale;
namespace p = vendrok::platform;
using namespace std::string_literals;

// OEM 866 has one byte per character, so the lengths below count characters. A character the code
// page lacks becomes '?' already here, before the tested code sees it.
std::string oem(std::string_view utf8)
{
    return p::encode(p::CodePage::Oem866, utf8).bytes;
}

// The last four bytes of a name line beside a logo.
std::string logo(char kind, char first, char second)
{
    // A list of characters keeps the leading zero, which would end a C string at once. kind is the
    // image number itself, 1 or 2, not a digit character.
    return {'\0', kind, first, second};
}

// A name line of 28 bytes: the bytes given, then the pad byte.
std::string line(std::string bytes, char pad)
{
    // resize cuts as well as fills: "Колбаса докторская высшего сорта" ends at the "с" of its last
    // word, just as a full line would.
    bytes.resize(s::kLpNameLineBytes, pad);
    return bytes;
}

// lineA and lineB are the wire bytes, line1 and line2 the texts expected from them. The lines are
// std::string because they hold zero bytes. separator and marker are UTF-8, though the lines are
// OEM 866.
struct RebuildCase {
    const char* what;
    std::string lineA;
    std::string lineB;
    std::string separator;
    std::string marker;
    std::int32_t align;
    std::uint8_t image;
    std::string name;
    std::string line1;
    std::string line2;
    std::string label;
};

// Names as LP scales send them back: zero-padded (centred when written) or
// blank-padded lines, logos, characters to blank, wraps that move words
// between the lines.
TEST(LpNameLines, RebuildTable)
{
    // Name joins both lines as they came. With align 1 or 2 the two line fields keep the scale's
    // own division; with align 0 they are wrapped anew from the joined text. For example "
    // Сыр-плавленый,сливочный.Вку" loses its leading blank and breaks after the full stop at 24
    // characters; "Вку" moves down in front of the second line, where 25 more characters fit, and
    // the last three are lost.
    const RebuildCase cases[] = {
        {"centred, short lines", line(oem("Товар весовой"), 0), line(oem("номер 7"), 0), ";", "|", 0, 0,
         "Товар весовой               номер 7                     ", "Товар весовой               ",
         "номер 7                     ", ""},
        {"centred, first line wraps at its last blank", line(oem("Молоко пастеризованное 3,2%"), 0),
         line(oem("жирное"), 0), ";", "|", 0, 0, "Молоко пастеризованное 3,2% жирное                      ",
         "Молоко пастеризованное 3,2% ", "жирное                      ", ""},
        {"left-aligned: full line with break characters", line(oem("Сыр-плавленый,сливочный.Вкус"), 0),
         line(oem("грибной"), 0), ";", "|", 1, 0, "Сыр-плавленый,сливочный.Вкусгрибной                     ",
         "Сыр-плавленый,сливочный.Вкус", "грибной                     ", ""},
        {"centred, line marker inside", line(oem("Чай|зелёный"), 0), line(oem("байховый"), 0), ";", "|", 0, 0,
         "Чай|зелёный                 байховый                    ", "Чай                         ",
         "зелёный                 байховый", ""},
        {"a character without a code, other marker, blank line 2", line(oem("Чай ¦ чёрный"), 0), line("", 0),
         ";", "¦", 0, 0, "Чай ? чёрный                                            ",
         "Чай ? чёрный                ", "                            ", ""},
        {"left-aligned: line 1 full", line(oem("Колбаса докторская высшего сорта"), ' '),
         line(oem("варёная"), ' '), ";", "|", 1, 0,
         "Колбаса докторская высшего сварёная                     ", "Колбаса докторская высшего с",
         "варёная                     ", ""},
        {"as typed: leading blanks, not centred", line(oem(" Кефир"), ' '), line(oem("1%"), ' '), ";", "|", 2,
         0, " Кефир                      1%                          ", " Кефир                      ",
         "1%                          ", ""},
        {"centred blanks on both sides", line(oem("     Кефир      "), ' '),
         line(oem("       1%       "), ' '), ";", "|", 2, 0,
         "     Кефир                         1%                   ", "     Кефир                  ",
         "       1%                   ", ""},
        {"control characters, no-break space, separator", line("a\tb" + oem(";c\xC2\xA0") + "d", 0),
         line(oem("x;y") + "\x01" + "z", 0), ";", "|", 0, 0,
         "a b c d                     x y z                       ", "a b c d                     ",
         "x y z                       ", ""},
        {"Cyrillic separator", line(oem("Сыржсливочный"), 0), line(oem("жж"), 0), "ж", "|", 0, 0,
         "Сыр сливочный                                           ", "Сыр сливочный               ",
         "                            ", ""},
        {"separator of two characters", line(oem("a;b,c"), 0), line(oem(";;"), 0), ";,", "|", 0, 0,
         "a b,c                                                   ", "a b,c                       ",
         "                            ", ""},
        {"zero byte inside line 1", line("ab\0cd"s, 0), line(oem("ef"), 0), ";", "|", 0, 0,
         "ab cd                       ef                          ", "ab cd                       ",
         "ef                          ", ""},
        {"box drawing and signs", line(oem("░▒▓│┤╡ №°∙·√¤■"), 0), line(oem("Ёё Єє Її Ўў"), 0), ";", "|", 0, 0,
         "░▒▓│┤╡ №°∙·√¤■              Ёё Єє Її Ўў                 ", "░▒▓│┤╡ №°∙·√¤■              ",
         "Ёё Єє Її Ўў                 ", ""},
        {"logo РОСТЕСТ with its label", line(oem("Мясо") + std::string(20, ' ') + logo(1, 'B', 'D'), ' '),
         line(oem("свинина") + std::string(17, ' ') + logo(1, 'A', 'C'), ' '), ";", "|", 1, 1,
         "Мясо                    свинина                 ", "Мясо                    ",
         "свинина                 ", "ABCD"},
        {"logo, centred lines, label with a zero",
         line(oem("Рыба") + std::string(20, '\0') + logo(2, 'B', '\0'), 0),
         line(oem("копчёная") + std::string(16, '\0') + logo(2, 'A', ';'), 0), ";", "|", 0, 2,
         "Рыба                    копчёная                ", "Рыба                    ",
         "копчёная                ", "AB "},
        {"all blank", line("", ' '), line("", ' '), ";", "|", 0, 0,
         "                                                        ", "                            ",
         "                            ", ""},
        {"all zero", line("", 0), line("", 0), ";", "|", 0, 0,
         "                                                        ", "                            ",
         "                            ", ""},
        {"all full, no break character", line(std::string(28, 'A'), 0), line(std::string(28, 'B'), 0), ";",
         "|", 1, 0, "AAAAAAAAAAAAAAAAAAAAAAAAAAAABBBBBBBBBBBBBBBBBBBBBBBBBBBB",
         "AAAAAAAAAAAAAAAAAAAAAAAAAAAA", "BBBBBBBBBBBBBBBBBBBBBBBBBBBB", ""},
        {"empty separator and marker", line(oem("Сок; яблочный|осветлённый"), 0), line(oem("1 л"), 0), "", "",
         0, 0, "Сок; яблочный|осветлённый   1 л                         ", "Сок; яблочный|осветлённый   ",
         "1 л                         ", ""},
        {"centred, the wrap moves a word to line 2", line(oem(" Сыр-плавленый,сливочный.Вку"), ' '),
         line(oem("ГрибнойСоусСМорковьюИЛукомЁЁ"), ' '), ";", "|", 0, 0,
         " Сыр-плавленый,сливочный.ВкуГрибнойСоусСМорковьюИЛукомЁЁ", "Сыр-плавленый,сливочный.    ",
         "ВкуГрибнойСоусСМорковьюИЛуко", ""},
        {"marker too far for line 1", line(oem("Конфеты шоколадные"), 0), line(oem("ассорти|коробка"), 0),
         ";", "|", 0, 0, "Конфеты шоколадные          ассорти|коробка             ",
         "Конфеты шоколадные          ", "ассортикоробка             ", ""},
    };
    for (const auto& c : cases) {
        // Ten bytes lie between the marker and the lines, as with PLU and Code in an LP 1.6
        // record. The position passed below is 10, not 11, because it does not count the marker.
        const std::string reply = "\xAA" + std::string(10, '\0') + c.lineA + c.lineB;
        s::GoodsRecord r;
        // An old name shows that the fields are replaced, not added to.
        r.Name = "old";
        s::RebuildNameFromLines(s::asBytes(reply), 10, {c.separator, c.marker}, r);
        // EXPECT with the row's name lets the loop go on, so one run reports each row that
        // differs.
        EXPECT_EQ(r.Align, c.align) << c.what;
        EXPECT_EQ(r.Image, c.image) << c.what;
        EXPECT_EQ(r.Name.str(), c.name) << c.what;
        EXPECT_EQ(r.NameLine1.str(), c.line1) << c.what;
        EXPECT_EQ(r.NameLine2.str(), c.line2) << c.what;
        EXPECT_EQ(r.LabelImage.str(), c.label) << c.what;
    }
}

// A scale text is cut at its first zero and sanitized, whatever shortcut the
// cleaning takes for texts with nothing to blank.
TEST(WireText, CleanScaleTextIsCutAndSanitized)
{
    // The texts mix clean ones with control characters, a no-break space, a zero byte and broken
    // UTF-8. \xEF\xBF\xBD is a valid replacement character, which must not be confused with a
    // decoding error, and \xC0\xBB is an overlong form of ';'. The s suffix keeps what follows the
    // zero in the string.
    const std::string texts[] = {
        "",         "plain text", "Товар весовой",      "tab\there",          "no\xC2\xA0 break",
        "a;b",      "ж ж",        "cut\0after;"s,       "bad \xFF\xD0 bytes", "\xEF\xBF\xBD real replacement",
        "end \x1F", "  blanks  ", "lone \xA0 and \xC2", "overlong \xC0\xBB",
    };
    // Besides ordinary separators there are an empty one, one of two characters, one of two bytes,
    // and some that are themselves blanked or broken, where a shortcut could differ from the full
    // cleaning.
    const std::string separators[] = {"",   ";",        ";,",  "ж", " ", "\xFF", "\xEF\xBF\xBD",
                                      "\t", "\xC2\xA0", "\x01"};
    for (const auto& text : texts) {
        for (const auto& separator : separators) {
            // Without a zero byte find gives npos, and substr then takes the whole text. The cut
            // comes before the cleaning: SanitizeText must not see the zero or what follows it.
            const std::string expected =
                s::SanitizeText(std::string_view(text).substr(0, text.find('\0')), separator);
            // Declared anew for each pair, so nothing from an earlier text can reach the overload
            // that takes it.
            std::string changed;
            EXPECT_EQ(s::cleanScaleText(text, separator), expected) << text << " / " << separator;
            EXPECT_EQ(s::cleanScaleText(text, separator, changed), expected) << text << " / " << separator;
        }
    }
}

} // namespace
