/*
 * Pins down, byte by byte, the layout of two settings files, the search parameters and the grid
 * columns, and checks that bytes which do not fit are refused as a whole. The layout tests read
 * the encoded bytes with int32At and slotAt, apart from the decoder, so an error made alike in
 * encoding and decoding would still show. The refusal tests mostly take a valid encoding and
 * damage one place. Offsets and sizes are a contract with files already saved: moving a field
 * makes those unreadable.
 */
#include "app/table_window/grid_layout_file.h"
#include "app/table_window/search_params_record.h"

#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vendrok::app {
namespace {

// Puts four bytes together, lowest first. The step through uint8_t keeps a byte above 127 from
// spreading its sign into the higher bits; FC FF FF FF becomes 0xFFFFFFFC and so -4. The caller
// must leave four bytes from the offset on.
std::int32_t int32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

// A short string slot: the length byte and the Windows-1251 text.
std::string slotAt(const std::string& bytes, std::size_t at)
{
    // The length counts Windows-1251 bytes, one per letter, so "молоко" has 6. It is read as
    // unsigned because a plain char could turn a length above 127 negative.
    return platform::fromCp1251(bytes.substr(at + 1, static_cast<std::uint8_t>(bytes[at])));
}

// The window's place and size are four different numbers, so swapped offsets would show, and left
// is negative to test the sign.
SearchParamsRecord sampleRecord()
{
    SearchParamsRecord r;
    r.focus = SearchParamsRecord::FocusGrid;
    r.panelHeight = 80;
    r.history = {"молоко", "сыр 45"};
    r.left = -4;
    r.top = 17;
    r.height = 600;
    r.width = 900;
    r.windowState = SearchParamsRecord::Maximized;
    r.searchColumnIndex = 7;
    r.hierarchyMode = 1;
    r.parentId = "3";
    r.id = "42";
    r.style = 6;
    r.shortTree = 1;
    r.searchText = "мол 3";
    r.infoLine = 1;
    r.sortMarker = 2;
    r.sortField = "PRICE";
    r.treeAvailable = 1;
    return r;
}

TEST(SearchParamsRecord, EveryFieldSitsAtItsOffset)
{
    const std::string bytes = encodeSearchParams(sampleRecord());
    // The history takes 31 slots of 61 bytes from offset 12 and ends at 1903; one filler byte
    // brings the next integer to 1904. Likewise the ID's 21-byte slot ends at 1971 and the style
    // sits at 1972, and two filler bytes after 2241 round the total up to 2244.
    ASSERT_EQ(bytes.size(), 2244u);
    EXPECT_EQ(bytes[0], 1);
    // Filler that brings the panel height to a multiple of four; it is written as zeros.
    EXPECT_EQ(std::string(bytes, 1, 3), std::string(3, '\0'));
    EXPECT_EQ(int32At(bytes, 4), 80);
    EXPECT_EQ(int32At(bytes, 8), 0); // reserved
    EXPECT_EQ(slotAt(bytes, 12), "молоко");
    EXPECT_EQ(slotAt(bytes, 12 + 61), "сыр 45");
    EXPECT_EQ(bytes[12 + 2 * 61], 0); // the empty slot that ends the history
    EXPECT_EQ(int32At(bytes, 1904), -4);
    EXPECT_EQ(int32At(bytes, 1908), 17);
    EXPECT_EQ(int32At(bytes, 1912), 600);
    EXPECT_EQ(int32At(bytes, 1916), 900);
    EXPECT_EQ(bytes[1920], 2);
    EXPECT_EQ(int32At(bytes, 1924), 7);
    EXPECT_EQ(bytes[1928], 1);
    EXPECT_EQ(slotAt(bytes, 1929), "3");
    EXPECT_EQ(slotAt(bytes, 1950), "42");
    EXPECT_EQ(int32At(bytes, 1972), 6);
    EXPECT_EQ(bytes[1976], 1);
    EXPECT_EQ(slotAt(bytes, 1977), "мол 3");
    EXPECT_EQ(bytes[2178], 1);
    EXPECT_EQ(bytes[2179], 2);
    EXPECT_EQ(slotAt(bytes, 2180), "PRICE");
    EXPECT_EQ(bytes[2241], 1);
    EXPECT_EQ(std::string(bytes, 2242, 2), std::string(2, '\0'));
    EXPECT_EQ(decodeSearchParams(bytes), sampleRecord());
}

TEST(SearchParamsRecord, LongTextsAreCutAndAtMost31HistoryEntriesKept)
{
    SearchParamsRecord r = sampleRecord();
    r.history.clear();
    // Entries 0 to 30 fit and the last nine are dropped, so the list must have its most important
    // entries in front. With 31 entries no empty slot is left to mark the end.
    for (int i = 0; i < 40; ++i)
        r.history.push_back("запрос " + std::to_string(i));
    r.searchText = std::string(250, 'x');
    r.id = std::string(30, '7');
    const std::string bytes = encodeSearchParams(r);
    ASSERT_EQ(bytes.size(), 2244u);
    const auto back = decodeSearchParams(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->history.size(), 31u);
    EXPECT_EQ(back->history.back(), "запрос 30");
    // Texts are cut to their slot, not refused: 250 characters become 200 and the 30 digits of the
    // ID become 20.
    EXPECT_EQ(back->searchText, std::string(200, 'x'));
    EXPECT_EQ(back->id, std::string(20, '7'));
}

// Files that are no such record count as missing: the window must not open
// in a wrong place or take a broken history.
TEST(SearchParamsRecord, ForeignShortOrGarbageFilesAreRefused)
{
    const std::string good = encodeSearchParams(sampleRecord());
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Works on a copy, so the cases built from the good record stay independent of one another.
    const auto patched = [&good](std::size_t at, char value) {
        std::string b = good;
        b[at] = value;
        return b;
    };
    std::string zeroWidth = good;
    zeroWidth.replace(1916, 4, std::string(4, '\0'));
    std::string hugeHeight = good;
    // The bytes are lowest first, so this is 0x7FFFFFFF, the largest height the field can hold.
    hugeHeight.replace(1912, 4, std::string("\xff\xff\xff\x7f", 4));
    // The size must match exactly, in both directions. A length of 61 is one more than a 61-byte
    // slot can hold beside its length byte. The all-zero record has the right size but fails on
    // its zero width.
    const Case cases[] = {
        {"empty", ""},
        {"one byte short", good.substr(0, 2243)},
        {"one byte more (another layout)", good + '\0'},
        {"history slot longer than 60", patched(12, 61)},
        {"sort field longer than 60", patched(2180, static_cast<char>(200))},
        {"window state 3", patched(1920, 3)},
        {"focus 7", patched(0, 7)},
        {"sort marker 3", patched(2179, 3)},
        {"zero width", zeroWidth},
        {"height beyond any screen", hugeHeight},
        {"all zero", std::string(2244, '\0')},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(decodeSearchParams(c.bytes)) << c.what;
}

TEST(GridLayoutFile, StartsWithTheRecordSizeAndHoldsOneRecordPerColumn)
{
    const std::vector<GridColumnRecord> columns{{25, "STYLE", "гр эл", true}, {120, "TARE", "Тара", false}};
    const std::string bytes = encodeGridLayout(columns);
    // A record is two integers, a 33-byte name slot at 8, a 61-byte title slot at 41, the visible
    // flag at 102 and one filler byte, 104 in all.
    ASSERT_EQ(bytes.size(), 4u + 2 * 104u);
    // The length is given explicitly because the text contains zero bytes, at which a plain
    // literal would end.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x68\0\0\0", 4));
    const std::string second = bytes.substr(4 + 104, 104);
    EXPECT_EQ(int32At(second, 0), 0);
    EXPECT_EQ(int32At(second, 4), 120);
    EXPECT_EQ(slotAt(second, 8), "TARE");
    EXPECT_EQ(slotAt(second, 41), "Тара");
    EXPECT_EQ(second[102], 0);
    EXPECT_EQ(second[103], 0);
    EXPECT_EQ(decodeGridLayout(bytes), columns);
    // A header without records is a valid, empty layout and differs from a refusal.
    EXPECT_EQ(decodeGridLayout(encodeGridLayout({})), std::vector<GridColumnRecord>{});
}

TEST(GridLayoutFile, ForeignTruncatedOrGarbageFilesAreRefused)
{
    const std::string good = encodeGridLayout(std::vector<GridColumnRecord>{{40, "PLU", "PLU", true}});
    const auto patched = [&good](std::size_t at, char value) {
        std::string b = good;
        b[at] = value;
        return b;
    };
    std::string negativeWidth = good;
    // The width is the second integer of the first record, at 4 + 4 = 8; these bytes read as -1.
    negativeWidth.replace(8, 4, std::string("\xff\xff\xff\xff", 4));
    // Offsets into the record are written as 4 plus the place within it, the 4 being the header.
    // The visible flag takes just 0 or 1, so 2 marks the file as foreign.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"header only, cut", good.substr(0, 3)},
        {"header 100", patched(0, 100)},
        {"truncated record", good.substr(0, good.size() - 1)},
        {"field name longer than 32", patched(4 + 8, 33)},
        {"visible 2", patched(4 + 102, 2)},
        {"negative width", negativeWidth},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(decodeGridLayout(bytes)) << what;
}

} // namespace
} // namespace vendrok::app
