#pragma once

namespace vendrok::grid {

// What a drop-down tells the control that opened it when a choice ends:
// accepted (Enter, a click on a choice) or not (Esc, a click elsewhere,
// the focus gone to another window).
class IDropDownOwnerEx {
public:
    virtual void CloseUp(bool accept) = 0;

protected:
    ~IDropDownOwnerEx() = default;
};

} // namespace vendrok::grid
