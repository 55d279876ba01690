// Whatever a load accepts, the program writes so that it reads back as the
// same records, field by field (a name's lines may move their blanks and its
// joined form take the marker); a text that would be blank once written is
// refused at the first load.
#include "exchange/data_format/data_file_output.h"
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "platform/code_page.h"
#include "support/name_reload.h"
#include "support/scale_harness.h"
#include "text_file_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vendrok;

struct Loaded {
    exchange::LoadResult result;
    std::vector<scale::GoodsRecord> goods;
    std::vector<scale::MessageRecord> messages;
};

struct Setting {
    std::string fileSeparator;   // the one the input file announces
    std::string optionSeparator; // the one the program writes with
    bool server = false;
    scale::ScaleModel model = scale::ScaleModel::LP16;
};

std::string describe(const Setting& s)
{
    return "file separator '" + s.fileSeparator + "', option '" + s.optionSeparator + "', server " +
           std::to_string(s.server) + ", model " + std::to_string(static_cast<int>(s.model));
}

// Loads the bytes into a fresh program with the setting; the records, and
// the bytes of the combined file the program writes from them.
Loaded loadAndWrite(const Setting& s, const std::string& bytes, std::string& written)
{
    test::ScaleHarness h;
    h.optionsSource.programOptions.Separator = s.optionSeparator;
    h.optionsSource.programOptions.CB_ScalesServer = s.server;
    h.connectionSettings.connectionParams.Model = s.model;
    Loaded loaded;
    loaded.result = exchange::LoadDataFileContents(h.ctx, "in.txt", bytes, exchange::kServerDatabaseLoad);
    loaded.goods.assign(h.ctx.Records.goods().begin(), h.ctx.Records.goods().end());
    loaded.messages.assign(h.ctx.Records.messages().begin(), h.ctx.Records.messages().end());
    std::size_t unencodable = 0;
    written = exchange::dataFileBytes(exchange::TablesFileLines(h.ctx, h.connectionSettings.connection()),
                                      unencodable);
    EXPECT_EQ(unencodable, 0u);
    return loaded;
}

// The text fields of the goods that differ, to see what a reload changed.
std::string goodsDifferences(const std::vector<scale::GoodsRecord>& a,
                             const std::vector<scale::GoodsRecord>& b)
{
    if (a.size() != b.size())
        return "counts " + std::to_string(a.size()) + " / " + std::to_string(b.size());
    std::string out;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        out += "PLU " + std::to_string(a[i].PLU) + ": name '" + a[i].Name.str() + "' / '" + b[i].Name.str() +
               "', line 1 '" + a[i].NameLine1.str() + "' / '" + b[i].NameLine1.str() + "', line 2 '" +
               a[i].NameLine2.str() + "' / '" + b[i].NameLine2.str() + "', label '" + a[i].LabelImage.str() +
               "' / '" + b[i].LabelImage.str() + "'\n";
    }
    return out;
}

// The goods and message lines of written bytes (the header's comments name
// the connection, which a reload takes from the file).
std::vector<std::string> recordLines(const std::string& bytes, const Setting& s)
{
    const std::string text = platform::fromCp1251(bytes);
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find("\r\n", from), text.size());
        const std::string line = text.substr(from, end - from);
        if (line.starts_with("1" + s.optionSeparator) || line.starts_with("2" + s.optionSeparator))
            lines.push_back(line);
        from = end + 2;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& fields, const std::string& separator)
{
    std::string line;
    for (const auto& field : fields)
        line += field + separator;
    return line;
}

// The awkward texts, each put into every text field of a goods line and of
// a message line.
const std::vector<std::string> kTexts = {
    "\xc2\xa0",               // a lone no-break space
    "\xc2\xa0\xc2\xa0 \t",    // only blank-like characters
    ";",                      // the usual separator
    ",",                      //
    "ж",                      // a letter used as separator
    "\t",                     // a lone tab
    "\x01\x1f",               // control characters
    "|",                      // the name marker alone
    " | ",                    //
    "Сыр | 1 кг",             // an ordinary two-line name
    "Сыр|весовой|свежий",     // markers inside
    "\"Сыр\" \"Российский\"", // quotes
    "a\tb;c,d\xc2\xa0"
    "e",                                                 // a tab, separators and a no-break space inside
    "\xc2\x98",                                          // the byte 0x98, no letter in Windows-1251
    "Хлеб   ",                                           // trailing blanks
    "   Хлеб",                                           // leading blanks
    "// не комментарий",                                 //
    std::string(54, 'M'),                                // the longest message line
    std::string(60, 'L'),                                // longer than any field keeps
    std::string(39, 'A') + " | " + std::string(40, 'B'), // both name lines full
    std::string(80, 'N'),                                // the longest name
    "abc  defgh",                                        // a label cut after a blank
};

// Whether a text is nothing once written: only blanks, no-break spaces,
// control characters or separators.
bool blankOnceWritten(std::string_view text, const Setting& s)
{
    const std::string_view nbsp = "\xc2\xa0";
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with(nbsp)) {
            i += nbsp.size();
        } else if (static_cast<unsigned char>(text[i]) <= 0x20) {
            ++i;
        } else if (text.substr(i).starts_with(s.fileSeparator)) {
            i += s.fileSeparator.size();
        } else if (text.substr(i).starts_with(s.optionSeparator)) {
            i += s.optionSeparator.size();
        } else {
            return false;
        }
    }
    return true;
}

const std::vector<std::string> kSeparators = {";", ",", "\t", "ж", "#"};

// Each separator as the file's and as the program's, with the same one and
// with another; the scale server's fields and a CL model's longer name lines
// in some of them.
std::vector<Setting> settings()
{
    std::vector<Setting> all;
    for (std::size_t i = 0; i < kSeparators.size(); ++i) {
        const auto& other = kSeparators[(i + 1) % kSeparators.size()];
        all.push_back({kSeparators[i], kSeparators[i], i % 2 == 0, scale::ScaleModel::CL5000});
        all.push_back({kSeparators[i], other, i % 2 == 1, scale::ScaleModel::LP16});
    }
    return all;
}

TEST(TextRoundTrip, EveryTextReadsBackAsTheSameRecordOrIsRefusedAtOnce)
{
    for (const Setting& s : settings()) {
        const std::string& sep = s.fileSeparator;
        for (const auto& text : kTexts) {
            // A text holding the file's separator is more fields, not a text.
            if (text.find(sep) != std::string::npos)
                continue;
            std::vector<std::string> lines = {sep + " // РазделительПолей "};
            for (const int align : {0, 1, 2}) {
                const std::string mode = std::to_string(align);
                lines.push_back(
                    joined({"1", std::to_string(10 + align), "100", mode, text, "", text, "12345"}, sep));
                lines.push_back(joined({"1", std::to_string(20 + align), "0", mode, text, "1", text}, sep));
            }
            lines.push_back(joined({"2", "6", text}, sep));
            lines.push_back(joined({"2", "9", text, text, "", text}, sep));
            std::size_t unencodable = 0;
            std::string written;
            std::string rewritten;
            const Loaded first = loadAndWrite(s, exchange::dataFileBytes(lines, unencodable), written);
            const Loaded again = loadAndWrite(s, written, rewritten);
            const std::string what = describe(s) + ", text '" + text + "'";

            const bool refused = blankOnceWritten(text, s);
            EXPECT_EQ(first.result.rejectedLines, refused ? 2u : 0u) << what;
            EXPECT_EQ(first.messages.size(), refused ? 0u : 2u) << what;
            EXPECT_EQ(first.goods.size(), 6u) << what;
            EXPECT_EQ(again.result.rejectedLines, 0u) << what;
            EXPECT_TRUE(test::sameGoodsAfterReload(first.goods, again.goods, "|"))
                << what << "\n"
                << goodsDifferences(first.goods, again.goods);
            // From the first reload on, the records stay exactly as they are.
            std::string thrice;
            const Loaded third = loadAndWrite(s, rewritten, thrice);
            EXPECT_TRUE(third.goods == again.goods) << what << "\n"
                                                    << goodsDifferences(again.goods, third.goods);
            EXPECT_TRUE(again.messages == first.messages) << what;
            EXPECT_EQ(recordLines(written, s).size(), refused ? 6u : 8u) << what;
            EXPECT_EQ(recordLines(rewritten, s), recordLines(written, s)) << what;
        }
    }
}

// A shelf-life date is written without a time of day: one given with it in
// the file is dropped at the first load, so the reload finds the same date.
TEST(TextRoundTrip, AShelfLifeDateWithATimeOfDayKeepsOnlyItsDate)
{
    const Setting s{";", ";", true, scale::ScaleModel::LP16};
    std::string written, rewritten;
    const Loaded first = loadAndWrite(s, "1;5;100;;Хлеб | ;1;AB;12345;01.04.2024 10:00:00;\r\n", written);
    ASSERT_EQ(first.goods.size(), 1u);
    const Loaded dateOnly = loadAndWrite(s, "1;5;100;;Хлеб | ;1;AB;12345;01.04.2024;\r\n", rewritten);
    ASSERT_EQ(dateOnly.goods.size(), 1u);
    EXPECT_EQ(first.goods[0].LifeDate, dateOnly.goods[0].LifeDate);
    const Loaded again = loadAndWrite(s, written, rewritten);
    EXPECT_EQ(again.result.rejectedLines, 0u);
    EXPECT_TRUE(again.goods == first.goods);
    EXPECT_EQ(recordLines(rewritten, s), recordLines(written, s));
}

} // namespace
