/*
 * Answers what a footer cell asks about its surroundings by passing each question to the column
 * or, through it, to the grid. The grid is looked up afresh at each call, so a column without one
 * gives a null sum list, the window colour and its own font, and footer repaints do nothing.
 */
#include "grid/columns/column_footer_link.h"

#include "grid/columns/column_ex.h"
#include "grid/core/db_grid_ex.h"

namespace vendrok::grid {

const std::string& TColumnFooterLink::columnFieldName() const
{
    return column_.FieldName();
}

TDBSumListProducer* TColumnFooterLink::gridSumList() const
{
    TCustomDBGridEx* grid = column_.Grid();
    return grid ? &grid->SumList() : nullptr;
}

ui::TAlignment TColumnFooterLink::defaultFooterAlignment() const
{
    return fieldAlignment(column_.Field());
}

ui::Color TColumnFooterLink::defaultFooterColor() const
{
    TCustomDBGridEx* grid = column_.Grid();
    return grid ? grid->FooterColor() : ui::clWindow;
}

QFont TColumnFooterLink::defaultFooterFont() const
{
    TCustomDBGridEx* grid = column_.Grid();
    return grid ? grid->FooterFont() : column_.Font().qfont();
}

void TColumnFooterLink::footerChanged(bool allColumns)
{
    column_.Changed(allColumns);
}

void TColumnFooterLink::invalidateFooter()
{
    if (TCustomDBGridEx* grid = column_.Grid())
        grid->InvalidateFooter();
}

} // namespace vendrok::grid
