// The colour and the font a grid takes from its parent while ParentColor or
// ParentFont is on: the footers follow the colour, the titles and footers
// the font.
#include "grid/core/db_grid_ex.h"

namespace vendrok::grid {

void TCustomDBGridEx::SetParentColor(bool value)
{
    if (value == parentColor_)
        return;
    parentColor_ = value;
    if (value)
        takeParentColor();
}

void TCustomDBGridEx::takeParentColor()
{
    const QWidget* parent = parentWidget();
    const QColor background =
        parent ? parent->palette().color(parent->backgroundRole()) : palette().color(QPalette::Window);
    color_ = ui::fromQColor(background);
    footerColor_ = color_;
    invalidateGrid();
}

void TCustomDBGridEx::SetParentFont(bool value)
{
    if (value == parentFont_)
        return;
    parentFont_ = value;
    if (!value)
        return;
    // A font without a property of its own is the parent's.
    setFont(QFont());
    takeParentFont();
}

void TCustomDBGridEx::takeParentFont()
{
    titleFont_ = font();
    footerFont_ = font();
    LayoutHasChanged();
}

} // namespace vendrok::grid
