#pragma once

namespace vendrok::grid {

class TCustomDBGridEx;

// One of the grid's two scroll bars as a property: whether it is shown at
// all, and whether dragging its thumb moves the grid at once (Tracking) or
// only where the thumb is let go.
class TDBGridExScrollBar {
public:
    enum Kind { sbHorizontal, sbVertical };

    TDBGridExScrollBar(TCustomDBGridEx& grid, Kind kind) : grid_(grid), kind_(kind) {}
    TDBGridExScrollBar(const TDBGridExScrollBar&) = delete;
    TDBGridExScrollBar& operator=(const TDBGridExScrollBar&) = delete;

    Kind kind() const { return kind_; }
    bool Tracking() const { return tracking_; }
    void SetTracking(bool value) { tracking_ = value; }
    bool Visible() const;
    void SetVisible(bool value);
    // Copies Visible (through its setter) and Tracking.
    void Assign(const TDBGridExScrollBar& other);
    // Visible, and the grid shows the bar now.
    bool IsShowing() const;

private:
    TCustomDBGridEx& grid_;
    Kind kind_;
    bool tracking_ = false;
};

} // namespace vendrok::grid
