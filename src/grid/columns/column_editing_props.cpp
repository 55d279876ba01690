// The column's settings for its cell editor: how the drop-down opens and
// behaves. Each inherits the grid's column defaults until assigned.
#include "grid/columns/column_def_values_ex.h"
#include "grid/columns/column_ex.h"
#include "grid/core/db_grid_ex.h"

namespace vendrok::grid {

void TColumnEx::setInherited(TColumnAssignedFlag flag, bool& own, bool value)
{
    if (Assigned(flag) && own == value)
        return;
    own = value;
    setAssigned(flag);
    Changed();
}

bool TColumnEx::AutoDropDown() const
{
    if (Assigned(cvAutoDropDown))
        return autoDropDown_;
    TCustomDBGridEx* g = Grid();
    return g && g->ColumnDefValues().AutoDropDown;
}

void TColumnEx::SetAutoDropDown(bool value)
{
    setInherited(cvAutoDropDown, autoDropDown_, value);
}

bool TColumnEx::DblClickNextVal() const
{
    if (Assigned(cvDblClickNextVal))
        return dblClickNextVal_;
    TCustomDBGridEx* g = Grid();
    return g && g->ColumnDefValues().DblClickNextVal;
}

void TColumnEx::SetDblClickNextVal(bool value)
{
    setInherited(cvDblClickNextVal, dblClickNextVal_, value);
}

bool TColumnEx::DropDownSizing() const
{
    if (Assigned(cvDropDownSizing))
        return dropDownSizing_;
    TCustomDBGridEx* g = Grid();
    return g && g->ColumnDefValues().DropDownSizing;
}

void TColumnEx::SetDropDownSizing(bool value)
{
    setInherited(cvDropDownSizing, dropDownSizing_, value);
}

bool TColumnEx::DropDownShowTitles() const
{
    if (Assigned(cvDropDownShowTitles))
        return dropDownShowTitles_;
    TCustomDBGridEx* g = Grid();
    return g && g->ColumnDefValues().DropDownShowTitles;
}

void TColumnEx::SetDropDownShowTitles(bool value)
{
    setInherited(cvDropDownShowTitles, dropDownShowTitles_, value);
}

} // namespace vendrok::grid
