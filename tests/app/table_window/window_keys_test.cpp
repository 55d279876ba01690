#include "app/group_tree/row_sync.h"
#include "app/table_search/search_panel.h"
#include "table_window/group_table_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace vendrok::app {
namespace {

// Keys typed anywhere in the table window, in the real window: the search
// characters and Backspace reach the search line from every control, the
// history list and the tree included, and the controls' own keys and the
// command keys still work there.
class WindowKeys : public test::GroupTableWindow {
protected:
    QComboBox* history() { return w.ComboBox1(); }
    QLineEdit* edit() { return w.Edit1(); }

    // One key as the keyboard gives it: its code and the character it types.
    static void type(QWidget* target, const QString& character)
    {
        const int code = character.isEmpty() ? 0 : static_cast<int>(character.toUpper().at(0).unicode());
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, character);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, character);
        QApplication::sendEvent(target, &release);
    }
    // A search run on the text, so that it goes into the history.
    void search(const QString& text)
    {
        edit()->setText(text);
        time.advance(SearchPanel::kDebounceMs);
    }
    void focus(QWidget* control)
    {
        control->setFocus();
        EXPECT_SOON(control->hasFocus());
    }
    // The search line holds the text, has the focus and the caret after it.
    void expectSearchLine(const QString& text, const std::string& where)
    {
        EXPECT_EQ(edit()->text(), text) << where;
        EXPECT_TRUE(edit()->hasFocus()) << where;
        EXPECT_EQ(edit()->cursorPosition(), text.size()) << where;
    }
};

// The history list takes no letter for its own look-up: with "квас" and
// "молоко" in it, "к" typed in the list is the new search text, and a
// letter no entry starts with is not lost. The same in the open list, which
// closes.
TEST_F(WindowKeys, ALetterTypedInTheHistoryListIsTheNewSearchText)
{
    load(false);
    show([&] {
        search(QStringLiteral("молоко"));
        search(QStringLiteral("квас"));
        ASSERT_EQ(history()->count(), 2);

        focus(history());
        type(history(), QStringLiteral("к"));
        expectSearchLine(QStringLiteral("к"), "к in the list");

        focus(history());
        type(history(), QStringLiteral("ж"));
        expectSearchLine(QStringLiteral("ж"), "ж in the list");

        focus(history());
        history()->showPopup();
        ASSERT_SOON(history()->view()->isVisible());
        type(history()->view(), QStringLiteral("М"));
        expectSearchLine(QStringLiteral("М"), "М in the open list");
        EXPECT_SOON(!history()->view()->isVisible());

        // Backspace takes the search text's last character, from the list too.
        search(QStringLiteral("мол"));
        focus(history());
        key(history(), Qt::Key_Backspace);
        expectSearchLine(QStringLiteral("мо"), "Backspace in the list");
        key(grid(), Qt::Key_Escape);
    });
}

// Every search character typed outside the search line replaces its text;
// the other characters do nothing there. From the grid, the tree and the
// list alike; a character typed in the search line itself is typed there.
TEST_F(WindowKeys, EverySearchCharacterAndNoOtherReachesTheSearchLineFromEveryControl)
{
    struct Case {
        QString typed;
        bool routed;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("к"), true},  {QStringLiteral("Я"), true},  {QStringLiteral("ё"), true},
        {QStringLiteral("Ё"), true},  {QStringLiteral("q"), true},  {QStringLiteral("Z"), true},
        {QStringLiteral("0"), true},  {QStringLiteral(" "), true},  {QStringLiteral("/"), true},
        {QStringLiteral("*"), true},  {QStringLiteral("-"), true},  {QStringLiteral("+"), true},
        {QStringLiteral("!"), true},  {QStringLiteral("#"), true},  {QStringLiteral("$"), true},
        {QStringLiteral("%"), true},  {QStringLiteral("^"), true},  {QStringLiteral("&"), true},
        {QStringLiteral("("), true},  {QStringLiteral(")"), true},  {QStringLiteral("_"), true},
        {QStringLiteral("|"), true},  {QStringLiteral("№"), true},  {QStringLiteral(";"), true},
        {QStringLiteral(":"), true},  {QStringLiteral("?"), true},  {QStringLiteral("~"), true},
        {QStringLiteral("\""), true}, {QStringLiteral("`"), true},  {QStringLiteral("@"), true},
        {QStringLiteral("="), false}, {QStringLiteral("."), false}, {QStringLiteral(","), false},
        {QStringLiteral("'"), false}, {QStringLiteral("["), false}, {QStringLiteral("é"), false},
    };
    load();
    show([&] {
        search(QStringLiteral("квас"));
        const std::vector<QWidget*> controls = {grid(), tree(), history()};
        for (QWidget* control : controls) {
            const std::string name = control->objectName().toStdString();
            for (const Case& c : cases) {
                edit()->setText(QStringLiteral("старое"));
                focus(control);
                type(control, c.typed);
                const std::string where = name + " '" + c.typed.toStdString() + "'";
                if (c.routed) {
                    expectSearchLine(c.typed, where);
                } else {
                    EXPECT_EQ(edit()->text(), QStringLiteral("старое")) << where;
                    EXPECT_TRUE(control->hasFocus()) << where;
                }
            }
            // Backspace too; Ctrl and Alt with a letter are commands, not typing.
            edit()->setText(QStringLiteral("мол"));
            focus(control);
            key(control, Qt::Key_Backspace);
            expectSearchLine(QStringLiteral("мо"), name + " Backspace");
            focus(control);
            for (Qt::KeyboardModifier held : {Qt::ControlModifier, Qt::AltModifier}) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_F, held, QStringLiteral("f"));
                QApplication::sendEvent(control, &press);
                EXPECT_EQ(edit()->text(), QStringLiteral("мо")) << name;
                EXPECT_TRUE(control->hasFocus()) << name;
            }
        }
        // In the search line a character is typed at the caret.
        edit()->setText(QStringLiteral("мол"));
        focus(edit());
        type(edit(), QStringLiteral("о"));
        EXPECT_EQ(edit()->text(), QStringLiteral("моло"));
        key(grid(), Qt::Key_Escape);
    });
}

// The list keeps its own keys: Alt+Down in the search line opens it, Down
// and Enter take an entry, Esc closes it and leaves the window open; the
// command keys work from the list and the tree.
TEST_F(WindowKeys, TheListsOwnKeysAndTheCommandKeysKeepWorking)
{
    load();
    show([&] {
        search(QStringLiteral("молоко"));
        search(QStringLiteral("квас"));
        focus(edit());
        key(edit(), Qt::Key_Down, Qt::AltModifier);
        ASSERT_SOON(history()->view()->isVisible());
        key(history()->view(), Qt::Key_Escape);
        EXPECT_SOON(!history()->view()->isVisible());
        ASSERT_TRUE(w.isVisible()) << "Esc closed only the list";

        focus(edit());
        key(edit(), Qt::Key_Down, Qt::AltModifier);
        ASSERT_SOON(history()->view()->isVisible());
        QAbstractItemView* list = history()->view();
        list->setCurrentIndex(list->model()->index(0, 0));
        key(list, Qt::Key_Down);
        key(list, Qt::Key_Return);
        EXPECT_SOON(!history()->view()->isVisible());
        EXPECT_EQ(edit()->text(), QStringLiteral("молоко"));

        focus(history());
        ASSERT_EQ(panel(4), QStringLiteral("инфо вкл."));
        key(history(), Qt::Key_F4);
        EXPECT_EQ(panel(4), QStringLiteral("инфо выкл."));
        focus(tree());
        key(tree(), Qt::Key_F4);
        EXPECT_EQ(panel(4), QStringLiteral("инфо вкл."));
        focus(tree());
        key(tree(), Qt::Key_F3);
        EXPECT_TRUE(edit()->hasFocus());

        focus(history());
        key(history(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << "Esc in the closed list closes the window";
    });
    EXPECT_EQ(w.ResultChosen, PickResult::Escaped);
}

// F4 tells the owner's info-line hook of the switch at once, after the
// status bar shows it: the current row's ID when it goes on, the empty text
// when it goes off.
TEST_F(WindowKeys, F4TellsTheOwnersInfoLineOfTheCurrentRow)
{
    load(false);
    std::vector<std::pair<std::string, QString>> heard; // the ID, and panel 4 then
    w.rowSync().OnInfoLine = [&](const std::string& id) { heard.emplace_back(id, panel(4)); };
    show([&] {
        goTo("11");
        key(grid(), Qt::Key_F4);
        key(grid(), Qt::Key_F4);
        goTo("13");
        key(grid(), Qt::Key_F4);
        key(grid(), Qt::Key_Escape);
    });
    const std::vector<std::pair<std::string, QString>> expected = {
        {"", QStringLiteral("инфо выкл.")},
        {"11", QStringLiteral("инфо вкл.")},
        {"", QStringLiteral("инфо выкл.")},
    };
    EXPECT_EQ(heard, expected);
}

} // namespace
} // namespace vendrok::app
