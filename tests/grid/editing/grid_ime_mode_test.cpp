#include "gridprobe/probe_table.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using gridprobe::ProbeTable;

constexpr int kCode = 1;
constexpr int kName = 2;
constexpr int kPrice = 3;

struct Composition {
    bool enabled;
    bool latin;
    friend bool operator==(const Composition&, const Composition&) = default;
};

std::ostream& operator<<(std::ostream& out, const Composition& c)
{
    return out << (c.enabled ? "on" : "off") << (c.latin ? " latin" : "");
}

// How the focused control (the cell editor) composes typed text.
Composition focusedComposition()
{
    const QWidget* w = QApplication::focusWidget();
    if (!w)
        return {false, false};
    return {w->testAttribute(Qt::WA_InputMethodEnabled), bool(w->inputMethodHints() & Qt::ImhPreferLatin)};
}

// The editor follows the current column's mode as Tab moves it: off where a
// column disables input methods, Latin where it asks for Latin letters, and
// the grid's own mode where the column has none.
TEST(GridImeMode, TheEditorComposesAsTheCurrentColumnAsks)
{
    ProbeTable probe(3);
    TDBGridEx& g = probe.grid();
    g.SetReadOnly(false);
    g.SetOptions(g.Options() | dgEditing | dgAlwaysShowEditor | dgTabs);
    g.Columns()[kCode].SetImeMode(ui::imDisable);
    g.Columns()[kName].SetImeMode(ui::imSAlpha);
    probe.show(700, 300);
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    g.setFocus();
    g.SetSelectedIndex(kCode);
    ASSERT_SOON(g.editorVisible() && g.editorHasFocus());
    EXPECT_EQ(focusedComposition(), (Composition{false, false}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(g.SelectedIndex(), kName);
    EXPECT_EQ(focusedComposition(), (Composition{true, true}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(g.SelectedIndex(), kPrice);
    EXPECT_EQ(focusedComposition(), (Composition{true, false}));
    // The grid's mode reaches the editor of a column without its own at once.
    g.SetImeMode(ui::imAlpha);
    EXPECT_EQ(focusedComposition(), (Composition{true, true}));
    g.SetImeMode(ui::imDisable);
    EXPECT_EQ(focusedComposition(), (Composition{false, false}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(g.SelectedIndex(), kName);
    EXPECT_EQ(focusedComposition(), (Composition{true, true}));
}

// A column reads the grid's mode until it has its own; writing the grid's
// mode to it keeps it inheriting; Assign copies an own mode only.
TEST(GridImeMode, AColumnInheritsTheGridsModeUntilItHasItsOwn)
{
    ProbeTable probe(1);
    TDBGridEx& g = probe.grid();
    TColumnEx& column = g.Columns()[kName];
    EXPECT_EQ(column.ImeMode(), ui::imDontCare);
    g.SetImeMode(ui::imHira);
    EXPECT_EQ(column.ImeMode(), ui::imHira);
    column.SetImeMode(ui::imHira);
    EXPECT_FALSE(column.Assigned(cvImeMode));
    column.SetImeMode(ui::imSAlpha);
    EXPECT_TRUE(column.Assigned(cvImeMode));
    g.SetImeMode(ui::imDisable);
    EXPECT_EQ(column.ImeMode(), ui::imSAlpha);

    g.Columns()[kCode].Assign(column);
    EXPECT_EQ(g.Columns()[kCode].ImeMode(), ui::imSAlpha);
    g.Columns()[kPrice].Assign(g.Columns()[0]);
    EXPECT_FALSE(g.Columns()[kPrice].Assigned(cvImeMode));
    EXPECT_EQ(g.Columns()[kPrice].ImeMode(), ui::imDisable);
    column.RestoreDefaults();
    EXPECT_EQ(column.ImeMode(), ui::imDisable);
}

} // namespace
} // namespace vendrok::grid
