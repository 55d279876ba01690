/*
 * Puts four boolean column settings through the same steps, with a table row tying together the
 * grid-wide default, the column's getter and setter, and the flag telling whether the column has a
 * value of its own. A fresh grid per row keeps one setting from disturbing the next.
 */
#include "grid_fixture.h"

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// The drop-down settings read the grid's column defaults until the column
// assigns them; restoring the defaults lets them follow the grid again.
TEST(ColumnEditingProps, InheritFromTheGridsColumnDefaultsUntilAssigned)
{
    struct Case {
        const char* what;
        bool TColumnDefValuesEx::*def;
        bool (TColumnEx::*get)() const;
        void (TColumnEx::*set)(bool);
        TColumnAssignedFlag flag;
    };
    const Case cases[] = {
        {"AutoDropDown", &TColumnDefValuesEx::AutoDropDown, &TColumnEx::AutoDropDown,
         &TColumnEx::SetAutoDropDown, cvAutoDropDown},
        {"DblClickNextVal", &TColumnDefValuesEx::DblClickNextVal, &TColumnEx::DblClickNextVal,
         &TColumnEx::SetDblClickNextVal, cvDblClickNextVal},
        {"DropDownSizing", &TColumnDefValuesEx::DropDownSizing, &TColumnEx::DropDownSizing,
         &TColumnEx::SetDropDownSizing, cvDropDownSizing},
        {"DropDownShowTitles", &TColumnDefValuesEx::DropDownShowTitles, &TColumnEx::DropDownShowTitles,
         &TColumnEx::SetDropDownShowTitles, cvDropDownShowTitles},
    };
    for (const Case& c : cases) {
        GridFixture f;
        TColumnEx& column = f.grid->Columns().Add();
        // The getter must start at false, or the true it returns after the default is switched on
        // would prove nothing.
        EXPECT_FALSE((column.*c.get)()) << c.what;
        f.grid->ColumnDefValues().*c.def = true;
        EXPECT_TRUE((column.*c.get)()) << c.what << ": follows the grid";
        EXPECT_FALSE(column.Assigned(c.flag)) << c.what;

        (column.*c.set)(false);
        EXPECT_TRUE(column.Assigned(c.flag)) << c.what;
        EXPECT_FALSE((column.*c.get)()) << c.what << ": the own value wins";
        // The default is written twice and ends at true, the opposite of the column's own false,
        // so that a write reaching the column would show. It stays true for the restore below.
        f.grid->ColumnDefValues().*c.def = false;
        f.grid->ColumnDefValues().*c.def = true;
        EXPECT_FALSE((column.*c.get)()) << c.what;

        column.RestoreDefaults();
        EXPECT_FALSE(column.Assigned(c.flag)) << c.what;
        EXPECT_TRUE((column.*c.get)()) << c.what << ": follows the grid again";
    }
}

} // namespace
} // namespace vendrok::grid
