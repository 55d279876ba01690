/*
 * Checks that a key event matches a shortcut number when both the key and the modifiers agree,
 * with an extra modifier spoiling the match.
 */
#include "grid/edit_buttons/short_cut.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

TEST(ShortCutTest, MatchesTheKeyAndExactlyItsModifiers)
{
    struct Case {
        std::uint16_t shortCut;
        int key;
        Qt::KeyboardModifiers mods;
        bool match;
    };
    // The modifier is a high bit added to the key code: 32814 is 0x8000 + 0x2E, Alt with Delete.
    // The keypad flag is ignored, and 0 matches no key.
    const Case cases[] = {
        {32814, Qt::Key_Delete, Qt::AltModifier, true},
        {32814, Qt::Key_Delete, Qt::NoModifier, false},
        {32814, Qt::Key_Delete, Qt::AltModifier | Qt::ShiftModifier, false},
        {32808, Qt::Key_Down, Qt::AltModifier, true},
        {0x4000 | 'N', Qt::Key_N, Qt::ControlModifier, true},
        {0x2000 | 0x71, Qt::Key_F2, Qt::ShiftModifier, true},
        {0x2E, Qt::Key_Delete, Qt::KeypadModifier, true},
        {0, Qt::Key_Delete, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(ShortCutMatches(c.shortCut, e), c.match) << c.shortCut;
    }
}

} // namespace
} // namespace vendrok::grid
