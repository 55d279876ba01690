// The grid window's border: a flat grid draws a thin sunken line of its own
// in place of the 3D client edge.
#include "grid/core/db_grid_ex.h"

namespace vendrok::grid {

void TCustomDBGridEx::SetBorderStyle(TBorderStyle style)
{
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    applyBorder();
}

void TCustomDBGridEx::SetCtl3D(bool value)
{
    if (value == ctl3D_)
        return;
    ctl3D_ = value;
    applyBorder();
}

int TCustomDBGridEx::FlatBorderWidth() const
{
    return flat_ && ctl3D_ && borderStyle_ == bsSingle ? 1 : 0;
}

void TCustomDBGridEx::applyBorder()
{
    if (borderStyle_ == bsNone) {
        setFrameStyle(QFrame::NoFrame);
        return;
    }
    if (!ctl3D_) {
        // A plain one-pixel line in the text colour.
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else if (flat_) {
        // One pixel: dark at the top and left, light at the bottom and right.
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(FlatBorderWidth());
    } else {
        // The sunken client edge, two pixels deep.
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    }
    setMidLineWidth(0);
}

} // namespace vendrok::grid
