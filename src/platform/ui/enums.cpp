/*
 * Maps the controls' alignment and shift-state values to and from Qt's flags, without keeping any
 * state.
 */
#include "platform/ui/enums.h"

namespace vendrok::ui {

Qt::Alignment toQtAlignment(TAlignment a, bool rightToLeft)
{
    switch (a) {
    case taRightJustify:
        return rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    // Left alignment and any value outside the enumeration end here; only centring is unaffected
    // by mirroring.
    return rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
}

bool shiftKeysHeld(Qt::KeyboardModifiers modifiers)
{
    // Only these three modifiers count, so the Meta key alone gives false.
    return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
}

TShiftState toShiftState(Qt::KeyboardModifiers modifiers)
{
    TShiftState s;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    return s;
}

TShiftState buttonShiftState(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return ssLeft;
    case Qt::RightButton:
        return ssRight;
    case Qt::MiddleButton:
        return ssMiddle;
    // Extra buttons, such as back and forward, give an empty set.
    default:
        return {};
    }
}

} // namespace vendrok::ui
