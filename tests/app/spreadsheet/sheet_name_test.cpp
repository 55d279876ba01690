/*
 * Checks how a worksheet name is cleaned and how a workbook applies it. The cleaning replaces
 * forbidden characters, strips outer quotes and limits the length; renaming then keeps names
 * distinct within the book.
 */
#include "app/spreadsheet/sheet_name.h"
#include "app/spreadsheet/workbook.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace {

using vendrok::app::cleanSheetName;
using vendrok::app::Workbook;

TEST(SheetNameTest, NamesAreCleanedToWhatTheFormatTakes)
{
    // The last case is cut to 31 characters, which ends it exactly after "полный".
    const struct {
        const char* given;
        const char* cleaned;
    } cases[] = {
        {"Товары", "Товары"},
        {"a/b\\c:d*e?f[g]h", "a_b_c_d_e_f_g_h"},
        {"'В кавычках'", "В кавычках"},
        {"  ''  ", ""},
        {"строка\tс\nуправляющими", "строка_с_управляющими"},
        {"History", "History_"},
        {"Сообщения весов CL5000J: полный список", "Сообщения весов CL5000J_ полный"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanSheetName(c.given), c.cleaned) << c.given;
}

TEST(SheetNameTest, ALongNameIsCutOnACharacterAndStaysWithinTheLimit)
{
    std::string given;
    for (int i = 0; i < 40; ++i)
        given += "я";
    // The letter takes two bytes in UTF-8, so 31 characters are 62 bytes; a limit counted in bytes
    // would cut the name too early.
    const std::string name = cleanSheetName(given);
    EXPECT_EQ(vendrok::platform::utf8Length(name), 31u);
    EXPECT_EQ(name.size(), 62u);
}

TEST(SheetNameTest, WorkbookKeepsNamesUniqueAndIgnoresNamesThatCleanToNothing)
{
    Workbook book;
    EXPECT_EQ(book.worksheet(1).name(), "Лист1");
    book.renameWorksheet(book.worksheet(1), "Товары");
    auto& second = book.addWorksheet();
    // The first sheet already has this name, so the second gets a number added.
    book.renameWorksheet(second, "Товары");
    EXPECT_EQ(second.name(), "Товары (2)");
    book.renameWorksheet(second, "[]");
    EXPECT_EQ(second.name(), "__");
    // Two brackets clean to "__", a usable name, but two quotes clean to nothing, so the previous
    // name stays.
    book.renameWorksheet(second, "''");
    EXPECT_EQ(second.name(), "__");
    // A new sheet goes before the active one and becomes active.
    EXPECT_EQ(book.worksheet(1).name(), "__");
    EXPECT_EQ(&book.activeWorksheet(), &second);
}

} // namespace
