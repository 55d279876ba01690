/*
 * Decides whether a Qt key event is a given 16-bit short cut. The low byte is translated to a Qt
 * key and compared first, then the modifier bits are turned into Qt flags and compared.
 */
#include "grid/edit_buttons/short_cut.h"

#include <QKeyEvent>

namespace vendrok::grid {

namespace {

constexpr std::uint16_t kShift = 0x2000;
constexpr std::uint16_t kCtrl = 0x4000;
constexpr std::uint16_t kAlt = 0x8000;

int qtKeyOf(int virtualKey)
{
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
        return virtualKey; // Qt's codes for digits and letters are the same
    }
    // F1 to F12 are consecutive in both codings: 0x74 is 4 past 0x70 and gives F5.
    if (virtualKey >= 0x70 && virtualKey <= 0x7B) {
        return Qt::Key_F1 + (virtualKey - 0x70);
    }
    switch (virtualKey) {
    case 0x08:
        return Qt::Key_Backspace;
    case 0x09:
        return Qt::Key_Tab;
    case 0x0D:
        return Qt::Key_Return;
    case 0x1B:
        return Qt::Key_Escape;
    case 0x20:
        return Qt::Key_Space;
    case 0x21:
        return Qt::Key_PageUp;
    case 0x22:
        return Qt::Key_PageDown;
    case 0x23:
        return Qt::Key_End;
    case 0x24:
        return Qt::Key_Home;
    case 0x25:
        return Qt::Key_Left;
    case 0x26:
        return Qt::Key_Up;
    case 0x27:
        return Qt::Key_Right;
    case 0x28:
        return Qt::Key_Down;
    case 0x2D:
        return Qt::Key_Insert;
    case 0x2E:
        return Qt::Key_Delete;
    default:
        // 0 marks a key without a translation, which ShortCutMatches treats as no match.
        return 0;
    }
}

} // namespace

bool ShortCutMatches(std::uint16_t shortCut, const QKeyEvent& e)
{
    if (shortCut == 0) {
        return false;
    }
    // 32808 is 0x8028: the low byte 0x28 is Down and the remaining 0x8000 is Alt.
    const int key = qtKeyOf(shortCut & 0xFF);
    if (key == 0 || e.key() != key) {
        return false;
    }
    // Other flags, such as the keypad one, are dropped so that they cannot spoil the comparison.
    const Qt::KeyboardModifiers mods =
        e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    Qt::KeyboardModifiers wanted;
    if (shortCut & kShift) {
        wanted |= Qt::ShiftModifier;
    }
    if (shortCut & kCtrl) {
        wanted |= Qt::ControlModifier;
    }
    if (shortCut & kAlt) {
        wanted |= Qt::AltModifier;
    }
    // The modifiers must be equal, not merely included: Ctrl+Alt+Down does not match Alt+Down.
    return mods == wanted;
}

} // namespace vendrok::grid
