/*
 * Feeds raw bytes to the text and binary clipboard readers and checks the cells and values they
 * hand out, with no grid or dataset involved. Both readers are driven in the same order:
 * readPrefix() once, then one read after another until atEnd(). The binary reader already holds a
 * value after readPrefix(), so value() is taken before readValue() moves on. Malformed input must
 * end in a ClipboardFormatError, whose message names the reader that found it.
 */
#include "clipboard_test_grid.h"
#include "grid/clipboard/clipboard_format_error.h"
#include "grid/clipboard/gridbif_format.h"
#include "grid/clipboard/text_clipboard_format.h"

#include <gtest/gtest.h>

#include <variant>

namespace vendrok::grid::test {
namespace {

// Every line of the text as the cells it stores, "|"-joined per line with
// "#k=" before each cell.
std::string readAll(const std::string& text, int columns)
{
    TextClipboardReader reader(bytesOf(text));
    reader.readPrefix();
    std::string out;
    while (!reader.atEnd()) {
        // One call consumes one line and runs the callback for each cell it stores, with a column
        // index counted from 0. The "|" is added even if nothing was stored, so an empty line
        // stays visible in the result.
        reader.readRecord(columns,
                          [&](int k, const std::string& v) { out += "#" + std::to_string(k) + "=" + v; });
        out += "|";
    }
    return out;
}

TEST(TextClipboardReader, SplitsCellsAndLines)
{
    // A tab closes the cell before it, so "\tb" stores an empty cell 0, but "a\t" at a line end
    // stores nothing for cell 1. A receiving field would therefore keep its value there and not be
    // emptied. With 0 columns the line is still consumed.
    struct Case {
        const char* text;
        int columns;
        const char* stored;
    } cases[] = {
        {"a\tb", 2, "#0=a#1=b|"},
        {"a\tb\r\nc\td", 2, "#0=a#1=b|#0=c#1=d|"},
        {"a\tb\nc\td\n", 2, "#0=a#1=b|#0=c#1=d|"}, // lone LF ends a line
        {"\tb", 2, "#0=#1=b|"},
        {"a\t\tc", 3, "#0=a#1=#2=c|"},
        {"a\t\r\nb", 2, "#0=a|#0=b|"},    // nothing stored after a closing tab
        {"a\tb\tc", 2, "#0=a#1=b|"},      // cells past the columns are dropped
        {"a\r\n\r\nb", 1, "#0=a||#0=b|"}, // an empty line stores nothing
        {"a\tb", 0, "|"},
        {"Сыр\t5", 2, "#0=Сыр#1=5|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAll(c.text, c.columns), c.stored) << c.text;
}

TEST(TextClipboardReader, AZeroByteEndsTheData)
{
    // The lengths 7 and 4 count the zero byte in. In the second text the zero follows a line end
    // and must not start another record.
    EXPECT_EQ(readAll(std::string("a\tb\0c\td", 7), 2), "#0=a#1=b|");
    EXPECT_EQ(readAll(std::string("a\r\n\0", 4), 1), "#0=a|");
}

TEST(TextClipboardReader, ALoneCarriageReturnIsAFormatError)
{
    // The CR is tried before another character, at the end of the data after a cell, and alone. A
    // CR that ends the data counts as an error too, since no LF follows it.
    for (const char* text : {"a\rb", "a\r", "\r"}) {
        try {
            readAll(text, 2);
            ADD_FAILURE() << text;
        } catch (const ClipboardFormatError& e) {
            EXPECT_STREQ(e.what(), "TDBGridExImportAsText.CheckState: Неверный формат текста");
        }
    }
}

// Builds a stream with each kind of value the tests read back. Two columns and six values make
// three full rows; nothing in the stream marks where a row ends.
std::vector<std::uint8_t> sampleStream()
{
    std::vector<std::uint8_t> out;
    GridbifWriter w(out);
    w.header(2);
    // The flag becomes the first of two bytes: 1, 0 for true and 0, 0 for false.
    w.descriptor(true);
    w.descriptor(false);
    w.integer(-2);
    w.floating(1.5);
    w.text("Сыр");
    w.null();
    w.noValue();
    // The explicit length keeps the leading zero byte, which a plain literal would lose.
    w.data(std::string("\0x", 2));
    w.end();
    return out;
}

TEST(GridbifFormat, WritesTheHeaderAndTagsByteForByte)
{
    const auto bytes = sampleStream();
    // Numbers are stored with the low byte first: -2 is FE FF FF FF after tag 3, and 1.5 ends in
    // F8 3F after tag 4. The text has tag 5 and the length 6, because its three Cyrillic letters
    // take two bytes each in UTF-8.
    const std::vector<std::uint8_t> head = {'G', 'R', 'I', 'D', 'B',  'I',  'F',  1,    2,    0, 0, 0,
                                            1,   0,   0,   0,   3,    0xFE, 0xFF, 0xFF, 0xFF, 4, 0, 0,
                                            0,   0,   0,   0,   0xF8, 0x3F, 5,    6,    0,    0, 0};
    // Guards the slice below, which would run past the end of a shorter stream.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(bytes.back(), 0);
}

TEST(GridbifFormat, ReadsBackWhatWasWritten)
{
    const auto bytes = sampleStream();
    GridbifReader r(bytes);
    r.readPrefix();
    EXPECT_EQ(r.columnCount(), 2);
    std::vector<GridbifValue> values;
    while (!r.atEnd()) {
        values.push_back(r.value());
        r.readValue();
    }
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(std::get<std::int32_t>(values[0]), -2);
    EXPECT_EQ(std::get<double>(values[1]), 1.5);
    EXPECT_EQ(std::get<std::string>(values[2]), "Сыр");
    EXPECT_TRUE(std::holds_alternative<GridbifNull>(values[3]));
    // A missing value is read back as a type of its own, apart from null.
    EXPECT_TRUE(std::holds_alternative<GridbifUnassigned>(values[4]));
    EXPECT_EQ(std::get<std::string>(values[5]), std::string("\0x", 2));
    // The closing zero must be consumed as well.
    EXPECT_EQ(r.position(), bytes.size());
}

// Every cut of a good stream either reads to its end or throws the format
// error; no cut reads past what it was given.
TEST(GridbifFormat, EveryTruncationIsAFormatError)
{
    const auto bytes = sampleStream();
    // Runs from an empty input to one that lacks just the closing zero. Written as n + 1 < size so
    // that the unsigned size is never reduced below zero.
    for (std::size_t n = 0; n + 1 < bytes.size(); ++n) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        GridbifReader r(cut);
        try {
            r.readPrefix();
            while (!r.atEnd())
                r.readValue();
            ADD_FAILURE() << "cut at " << n << " was read to its end";
        } catch (const ClipboardFormatError& e) {
            EXPECT_STREQ(e.what(), "TDBGridExImportAsGRIDBIF.ReadPrefix: Неверный формат GRIDBIF");
        }
    }
}

TEST(GridbifFormat, RefusesBadHeaders)
{
    // Writes a valid header with the given column count and appends the rest unchanged, so that
    // the bytes after the header can contradict it.
    auto withCount = [](std::int32_t n, std::vector<std::uint8_t> rest) {
        std::vector<std::uint8_t> out;
        GridbifWriter(out).header(n);
        out.insert(out.end(), rest.begin(), rest.end());
        return out;
    };
    // A count of 0x7FFFFFFF with bytes for a single column must be refused, as must a text length
    // of FF FF FF FF, which is -1 if read as signed.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {'G', 'R', 'I', 'D', 'B', 'I', 'X', 1, 0, 0, 0, 0, 0},
        withCount(-1, {0}),
        withCount(0, {1, 0}),                      // values but no column to take them
        withCount(1, {1, 0, 5, 10, 0, 0, 0, 'a'}), // a text longer than the data
        withCount(1, {1, 0, 5, 0xFF, 0xFF, 0xFF, 0xFF}),
        withCount(0x7FFFFFFF, {1, 0}),
    };
    for (const auto& b : bad) {
        GridbifReader r(b);
        // The fault may show up in readPrefix() or at a later value, so the whole reading loop
        // stands inside the check.
        EXPECT_THROW(
            {
                r.readPrefix();
                while (!r.atEnd())
                    r.readValue();
            },
            ClipboardFormatError);
    }
}

TEST(GridbifFormat, AnUnknownTagCarriesNothing)
{
    std::vector<std::uint8_t> b;
    GridbifWriter(b).header(1);
    // One column descriptor, then the unknown tag 9, then the closing zero. The byte after the 9
    // is taken as the next tag, so the reader is at its end after one step.
    b.insert(b.end(), {1, 0, 9, 0});
    GridbifReader r(b);
    r.readPrefix();
    EXPECT_TRUE(std::holds_alternative<GridbifUnassigned>(r.value()));
    r.readValue();
    EXPECT_TRUE(r.atEnd());
}

} // namespace
} // namespace vendrok::grid::test
