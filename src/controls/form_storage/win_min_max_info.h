#pragma once

#include "controls/form_storage/persistent_object.h"

#include <array>
#include <functional>

namespace vendrok::controls {

// Size limits of a window: the window manager's size record (reserved point,
// maximised size, maximised position, minimum and maximum tracking size),
// eight of its values published. 0 means no limit; all 0 is the default.
class TWinMinMaxInfo : public PersistentObject {
    Q_OBJECT
    Q_PROPERTY(int MaxPosLeft READ MaxPosLeft WRITE setMaxPosLeft)
    Q_PROPERTY(int MaxPosTop READ MaxPosTop WRITE setMaxPosTop)
    Q_PROPERTY(int MaxSizeHeight READ MaxSizeHeight WRITE setMaxSizeHeight)
    Q_PROPERTY(int MaxSizeWidth READ MaxSizeWidth WRITE setMaxSizeWidth)
    Q_PROPERTY(int MaxTrackHeight READ MaxTrackHeight WRITE setMaxTrackHeight)
    Q_PROPERTY(int MaxTrackWidth READ MaxTrackWidth WRITE setMaxTrackWidth)
    Q_PROPERTY(int MinTrackHeight READ MinTrackHeight WRITE setMinTrackHeight)
    Q_PROPERTY(int MinTrackWidth READ MinTrackWidth WRITE setMinTrackWidth)

public:
    explicit TWinMinMaxInfo(QObject* owner = nullptr);

    // Called after a value changed or after Assign.
    std::function<void()> OnChange;

    // By property index (0 MaxPosLeft ... 7 MinTrackWidth); outside 0..7 reads 0.
    int GetMinMaxInfo(int index) const;
    void SetMinMaxInfo(int index, int value);
    void Assign(const TWinMinMaxInfo& source);
    bool DefaultMinMaxInfo() const;

    int MaxPosLeft() const { return GetMinMaxInfo(0); }
    void setMaxPosLeft(int v) { SetMinMaxInfo(0, v); }
    int MaxPosTop() const { return GetMinMaxInfo(1); }
    void setMaxPosTop(int v) { SetMinMaxInfo(1, v); }
    int MaxSizeHeight() const { return GetMinMaxInfo(2); }
    void setMaxSizeHeight(int v) { SetMinMaxInfo(2, v); }
    int MaxSizeWidth() const { return GetMinMaxInfo(3); }
    void setMaxSizeWidth(int v) { SetMinMaxInfo(3, v); }
    int MaxTrackHeight() const { return GetMinMaxInfo(4); }
    void setMaxTrackHeight(int v) { SetMinMaxInfo(4, v); }
    int MaxTrackWidth() const { return GetMinMaxInfo(5); }
    void setMaxTrackWidth(int v) { SetMinMaxInfo(5, v); }
    int MinTrackHeight() const { return GetMinMaxInfo(6); }
    void setMinTrackHeight(int v) { SetMinMaxInfo(6, v); }
    int MinTrackWidth() const { return GetMinMaxInfo(7); }
    void setMinTrackWidth(int v) { SetMinMaxInfo(7, v); }

private:
    // The ten words of the record, in the window manager's order.
    std::array<int, 10> record_{};
};

} // namespace vendrok::controls
