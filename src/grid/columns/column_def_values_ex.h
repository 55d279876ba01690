#pragma once

#include "grid/columns/grid_enums.h"
#include "platform/ui/color.h"
#include "platform/ui/enums.h"

namespace vendrok::grid {

class TCustomDBGridEx;

// Title defaults of every column. Colour and alignment follow the grid
// (fixed colour; centred with multi-level titles) until assigned.
class TColumnTitleDefValuesEx {
public:
    explicit TColumnTitleDefValuesEx(TCustomDBGridEx* grid) : grid_(grid) {}

    ui::Color Color() const;
    void SetColor(ui::Color color);
    ui::TAlignment Alignment() const;
    void SetAlignment(ui::TAlignment alignment);
    bool EndEllipsis() const { return endEllipsis_; }
    void SetEndEllipsis(bool value);
    TTextOrientationEx Orientation() const { return orientation_; }
    void SetOrientation(TTextOrientationEx value);
    bool TitleButton = false;
    bool ToolTips = false;

    // Every value, the colour and alignment as assigned or not.
    void Assign(const TColumnTitleDefValuesEx& source);

private:
    TCustomDBGridEx* grid_;
    ui::Color color_ = ui::clBtnFace;
    ui::TAlignment alignment_ = ui::taLeftJustify;
    bool colorAssigned_ = false;
    bool alignmentAssigned_ = false;
    bool endEllipsis_ = false;
    TTextOrientationEx orientation_ = tohHorizontal;
};

// Defaults the grid's columns read until they are given their own values.
class TColumnDefValuesEx {
public:
    explicit TColumnDefValuesEx(TCustomDBGridEx* grid) : title_(grid), grid_(grid) {}

    TColumnTitleDefValuesEx& Title() { return title_; }
    const TColumnTitleDefValuesEx& Title() const { return title_; }
    bool AlwaysShowEditButton() const { return alwaysShowEditButton_; }
    void SetAlwaysShowEditButton(bool value);
    bool EndEllipsis() const { return endEllipsis_; }
    void SetEndEllipsis(bool value);
    bool AutoDropDown = false;
    bool DblClickNextVal = false;
    bool DropDownShowTitles = false;
    bool DropDownSizing = false;
    bool ToolTips = false;

    // Every value, the title defaults included.
    void Assign(const TColumnDefValuesEx& source);

private:
    TColumnTitleDefValuesEx title_;
    TCustomDBGridEx* grid_;
    bool alwaysShowEditButton_ = false;
    bool endEllipsis_ = false;
};

} // namespace vendrok::grid
