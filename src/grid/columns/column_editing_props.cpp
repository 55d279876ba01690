// The column's settings for its cell editor: how the drop-down opens and
// behaves. Each inherits the grid's column defaults until assigned. They
// change nothing the grid shows (the editor reads them when it opens or
// takes a key), so setting them reports no change.
#include "grid/columns/column_def_values_ex.h"
#include "grid/columns/column_ex.h"
#include "grid/core/db_grid_ex.h"

namespace vendrok::grid {

void TColumnEx::setInherited(TColumnAssignedFlag flag, bool& own, bool value, bool report)
{
    if (Assigned(flag) && own == value)
        return;
    own = value;
    setAssigned(flag);
    if (report)
        Changed();
}

bool TColumnEx::inherited(TColumnAssignedFlag flag, bool own, bool TColumnDefValuesEx::*gridDefault) const
{
    if (Assigned(flag))
        return own;
    TCustomDBGridEx* g = Grid();
    return g && g->ColumnDefValues().*gridDefault;
}

bool TColumnEx::AutoDropDown() const
{
    return inherited(cvAutoDropDown, autoDropDown_, &TColumnDefValuesEx::AutoDropDown);
}

void TColumnEx::SetAutoDropDown(bool value)
{
    setInherited(cvAutoDropDown, autoDropDown_, value, false);
}

bool TColumnEx::DblClickNextVal() const
{
    return inherited(cvDblClickNextVal, dblClickNextVal_, &TColumnDefValuesEx::DblClickNextVal);
}

void TColumnEx::SetDblClickNextVal(bool value)
{
    setInherited(cvDblClickNextVal, dblClickNextVal_, value, false);
}

bool TColumnEx::DropDownSizing() const
{
    return inherited(cvDropDownSizing, dropDownSizing_, &TColumnDefValuesEx::DropDownSizing);
}

void TColumnEx::SetDropDownSizing(bool value)
{
    setInherited(cvDropDownSizing, dropDownSizing_, value, false);
}

bool TColumnEx::DropDownShowTitles() const
{
    return inherited(cvDropDownShowTitles, dropDownShowTitles_, &TColumnDefValuesEx::DropDownShowTitles);
}

void TColumnEx::SetDropDownShowTitles(bool value)
{
    setInherited(cvDropDownShowTitles, dropDownShowTitles_, value, false);
}

} // namespace vendrok::grid
