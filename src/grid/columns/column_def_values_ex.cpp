/*
 * Holds the defaults that a grid's columns and titles fall back on. Title colour and alignment are
 * worked out from the grid at each call until a setter marks them as assigned. The setters skip an
 * unchanged value, then ask for a repaint, or for a new layout where the title row's shape depends
 * on the value; without a grid they just store it.
 */
#include "grid/columns/column_def_values_ex.h"

#include "grid/core/db_grid_ex.h"

namespace vendrok::grid {

ui::Color TColumnTitleDefValuesEx::Color() const
{
    if (colorAssigned_)
        return color_;
    return grid_ ? grid_->FixedColorValue() : ui::clBtnFace;
}

void TColumnTitleDefValuesEx::SetColor(ui::Color color)
{
    // An equal colour still counts while unassigned: storing it stops the title from following the
    // grid's fixed colour.
    if (colorAssigned_ && color == color_)
        return;
    color_ = color;
    colorAssigned_ = true;
    if (grid_)
        grid_->invalidateGrid();
}

ui::TAlignment TColumnTitleDefValuesEx::Alignment() const
{
    if (alignmentAssigned_)
        return alignment_;
    return grid_ && grid_->UseMultiTitle() ? ui::taCenter : ui::taLeftJustify;
}

void TColumnTitleDefValuesEx::SetAlignment(ui::TAlignment alignment)
{
    if (alignmentAssigned_ && alignment == alignment_)
        return;
    alignment_ = alignment;
    alignmentAssigned_ = true;
    if (grid_)
        grid_->LayoutHasChanged();
}

void TColumnTitleDefValuesEx::SetEndEllipsis(bool value)
{
    if (value == endEllipsis_)
        return;
    endEllipsis_ = value;
    if (grid_)
        grid_->invalidateGrid();
}

void TColumnTitleDefValuesEx::SetOrientation(TTextOrientationEx value)
{
    if (value == orientation_)
        return;
    orientation_ = value;
    if (grid_)
        grid_->LayoutHasChanged();
}

void TColumnDefValuesEx::SetAlwaysShowEditButton(bool value)
{
    if (value == alwaysShowEditButton_)
        return;
    alwaysShowEditButton_ = value;
    if (grid_)
        grid_->invalidateGrid();
}

void TColumnDefValuesEx::SetEndEllipsis(bool value)
{
    if (value == endEllipsis_)
        return;
    endEllipsis_ = value;
    if (grid_)
        grid_->invalidateGrid();
}

} // namespace vendrok::grid
