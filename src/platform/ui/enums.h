#pragma once

#include <QObject>
#include <Qt>

// Enumerations that more than one control publishes. Their value names are
// what settings files hold, so they keep the names the controls were designed
// with. Qt allows one meta-object per namespace: add shared enumerations here.
namespace vendrok {
namespace ui {
Q_NAMESPACE

// Horizontal alignment of a control's text.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

// The Qt alignment flag of an alignment; mirrored for right-to-left text.
Qt::Alignment toQtAlignment(TAlignment a, bool rightToLeft = false);

// The edge of its parent a control keeps to (alNone: placed freely;
// alClient: the room the others leave).
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

// Days of the week, Sunday first: the first day of a calendar's week.
enum TDayOfWeekName { Sun, Mon, Tue, Wed, Thu, Fri, Sat };
Q_ENUM_NS(TDayOfWeekName)

// A set of days of the week (the weekend of a calendar): bit n is day n.
enum class TDayOfWeek : int {
    Sun = 0x1,
    Mon = 0x2,
    Tue = 0x4,
    Wed = 0x8,
    Thu = 0x10,
    Fri = 0x20,
    Sat = 0x40,
};
Q_DECLARE_FLAGS(TDaysOfWeek, TDayOfWeek)
Q_FLAG_NS(TDaysOfWeek)

constexpr TDayOfWeek dayOfWeekFlag(TDayOfWeekName day)
{
    return static_cast<TDayOfWeek>(1 << static_cast<int>(day));
}

// The keys and mouse buttons held with a mouse event, and whether it was
// the second press of a double click.
enum TShiftStateFlag {
    ssShift = 0x1,
    ssAlt = 0x2,
    ssCtrl = 0x4,
    ssLeft = 0x8,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(TShiftState, TShiftStateFlag)
Q_FLAG_NS(TShiftState)

// Shift, Ctrl or Alt held (the numeric pad's own flag does not count).
bool shiftKeysHeld(Qt::KeyboardModifiers modifiers);

// The shift state of keyboard modifiers.
TShiftState toShiftState(Qt::KeyboardModifiers modifiers);
// The shift-state flag of a mouse button (none for other buttons).
TShiftState buttonShiftState(Qt::MouseButton button);

} // namespace ui
} // namespace vendrok

Q_DECLARE_OPERATORS_FOR_FLAGS(vendrok::ui::TShiftState)
Q_DECLARE_OPERATORS_FOR_FLAGS(vendrok::ui::TDaysOfWeek)
