/*
 * Drives a SearchPanel over a four-row fake table and checks what typing, commands, the history
 * and the column menu do to the visible rows. The fixture puts the panel and a plain focusable
 * widget into one window, and a KeyPreview hands keys pressed outside the search box to the panel.
 * The panel's timers run on a manual timeline, so a typed text is searched when a test advances
 * past the typing pause, or at once when the restriction needs it. The last test paints a cell
 * with the panel's highlight and reads the pixels back.
 */
#include "app/common/key_preview.h"
#include "app/table_search/found_words_paint.h"
#include "app/table_search/search_panel.h"
#include "grid/cell_text/paint_cell_text.h"
#include "platform/ui/color.h"
#include "platform/ui/manual_timeline.h"
#include "support_qt/image_probe.h"
#include "support_qt/test_font.h"
#include "table_search/fake_search_host.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vendrok::app {
namespace {

using Ids = std::vector<int>;

// The search runs this long after the last change of the box; the
// restriction's warning and its label swap places at this pace.
constexpr int kTypingPauseMs = 250;
constexpr int kBlinkMs = 2100;

// The table window as far as the search line needs it: the panel above a
// stand-in grid that takes the focus the way the real one does.
class SearchWindowHost : public test::FakeSearchHost {
public:
    // The fake's own handling runs first, then the Qt focus really moves, which the hasFocus
    // checks rely on. The grid has to be set before the panel asks for the focus; the fixture does
    // so right after creating it.
    void focusGrid() override
    {
        FakeSearchHost::focusGrid();
        grid->setFocus();
    }
    QWidget* grid = nullptr;
};

class SearchPanelTest : public ::testing::Test {
protected:
    SearchPanelTest()
    {
        // The third value is the PLU and the fourth the price. The text "12" is in the PLUs 120,
        // 312 and 1200, in the price 1250 alone and in no name, so one text tells the three
        // columns apart.
        host.add({1, "Молоко 3.2% пастер.", 120, 1250});
        host.add({2, "Кефир 3.2%", 312, 4500});
        host.add({3, "Молоко топлёное 4%", 1200, 999});
        host.add({4, "milk", 21, 100});
        auto* layout = new QVBoxLayout(&window);
        panel = new SearchPanel(host, &window);
        grid = new QWidget(&window);
        grid->setObjectName(QStringLiteral("DBGridEx1"));
        grid->setFocusPolicy(Qt::StrongFocus);
        host.grid = grid;
        layout->addWidget(panel);
        layout->addWidget(grid);
        // The window shows the panel every key typed outside the search box.
        preview = new KeyPreview(window, [this](QWidget& pressedIn, QKeyEvent& key) {
            return &pressedIn != edit && panel->typedElsewhere(key);
        });
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        edit = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        history = window.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        label4 = window.findChild<QLabel*>(QStringLiteral("Label4"));
        label5 = window.findChild<QLabel*>(QStringLiteral("Label5"));
        // Each test starts with the names as the searched column.
        panel->setSearchColumn(host.columnOf("DESCR"));
    }

    // Sends a press that carries the character as its text and no known key code, so the text
    // alone tells the panel what was typed.
    static void typeInto(QWidget* target, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }

    ui::ManualTimeline time; // made first: the panel's timers run on it
    SearchWindowHost host;
    QWidget window;
    SearchPanel* panel;
    QWidget* grid;
    QLineEdit* edit;
    QComboBox* history;
    QLabel* label4;
    QLabel* label5;
    KeyPreview* preview;
};

TEST_F(SearchPanelTest, CharactersTypedInTheGridStartANewSearchText)
{
    struct Case {
        QString typed;
        bool routed;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("м"), true},  {QStringLiteral("Ё"), true},  {QStringLiteral("ё"), true},
        {QStringLiteral("Z"), true},  {QStringLiteral("7"), true},  {QStringLiteral("№"), true},
        {QStringLiteral(" "), true},  {QStringLiteral("@"), true},  {QStringLiteral("="), false},
        {QStringLiteral("."), false}, {QStringLiteral(","), false}, {QStringLiteral("é"), false},
    };
    for (const Case& c : cases) {
        // A routed character changes both the text and the focus, so both are put back before each
        // case.
        edit->setText(QStringLiteral("старое"));
        grid->setFocus();
        typeInto(grid, c.typed);
        EXPECT_EQ(edit->text(), c.routed ? c.typed : QStringLiteral("старое")) << c.typed.toStdString();
        EXPECT_EQ(edit->hasFocus(), c.routed) << c.typed.toStdString();
        if (c.routed) {
            // The cursor stands behind the one character, so the next one typed is added after it.
            EXPECT_EQ(edit->cursorPosition(), 1);
        }
    }

    // Ctrl and Alt combinations are the grid's and the menus' commands.
    edit->setText(QStringLiteral("старое"));
    grid->setFocus();
    for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier}) {
        // The event carries the text "f", a letter that would be routed without a modifier; the
        // modifier alone must keep it out of the box.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F, modifier, QStringLiteral("f"));
        QApplication::sendEvent(grid, &press);
        EXPECT_EQ(edit->text(), QStringLiteral("старое"));
        EXPECT_TRUE(grid->hasFocus());
    }

    // Backspace in the grid takes the last character of the search text.
    edit->setText(QStringLiteral("мол"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("мо"));
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(SearchPanelTest, TypingSearchesOnceAQuarterSecondAfterTheLastKey)
{
    edit->setFocus();
    for (const char* typed : {"м", "о", "л"}) {
        typeInto(edit, QString::fromUtf8(typed));
        time.advance(249);
    }
    // Three waits of 249 ms make 747 ms, far more than the pause, yet nothing has been searched:
    // each key starts the pause again. The next millisecond completes 250 ms after the last key.
    EXPECT_FALSE(host.table.filtered());
    time.advance(1);
    EXPECT_EQ(host.visibleIds(), (Ids{1, 3}));
    // One step: one history entry, the whole word.
    ASSERT_EQ(history->count(), 1);
    EXPECT_EQ(history->itemText(0), QStringLiteral("мол"));
    // Ten more pauses go by with nothing typed, and the history must not grow.
    time.advance(10 * kTypingPauseMs);
    EXPECT_EQ(history->count(), 1);
}

// F10 pressed before the typing pause ran out narrows what the typed text
// finds, not what the previous text found.
TEST_F(SearchPanelTest, RestrictionTakesTheTextTypedWithinItsPause)
{
    edit->setText(QStringLiteral("мол"));
    // No time passes between the new text and this call, so the restriction itself has to run the
    // waiting search before it takes the rows found.
    panel->restrictToFound();
    EXPECT_EQ(host.visibleIds(), (Ids{1, 3}));
    // Running past the pause shows that a search step left over from setText would not change the
    // restricted rows.
    time.advance(10 * kTypingPauseMs);
    EXPECT_EQ(host.visibleIds(), (Ids{1, 3}));
}

TEST_F(SearchPanelTest, RestrictionBlinksItsWarningUntilF8ShowsAll)
{
    edit->setText(QStringLiteral("мол"));
    time.advance(kTypingPauseMs);
    panel->restrictToFound();
    EXPECT_TRUE(label4->text().contains(QStringLiteral("из: <<")));
    EXPECT_FALSE(label5->isVisible());
    // One millisecond short of the period the warning is still hidden; the next one swaps the two
    // labels, and another full period swaps them back.
    time.advance(kBlinkMs - 1);
    EXPECT_FALSE(label5->isVisible());
    time.advance(1);
    EXPECT_TRUE(label5->isVisible());
    EXPECT_FALSE(label4->isVisible());
    time.advance(kBlinkMs);
    EXPECT_FALSE(label5->isVisible());
    EXPECT_TRUE(label4->isVisible());

    edit->setText(QStringLiteral("3.2"));
    time.advance(kTypingPauseMs);
    // "3.2" is in rows 1 and 2, but the restriction holds rows 1 and 3, so only row 1 is in both.
    EXPECT_EQ(host.visibleIds(), (Ids{1}));

    panel->showAll();
    EXPECT_EQ(edit->text(), QString());
    // All rows are back without any time advanced: showAll does not wait for the typing pause.
    EXPECT_EQ(host.visibleIds(), (Ids{1, 2, 3, 4}));
    // showAll has to end the blinking and not just hide the warning, or the labels would swap
    // again after this period.
    time.advance(kBlinkMs);
    EXPECT_FALSE(label5->isVisible());
    EXPECT_TRUE(label4->isVisible());
    EXPECT_EQ(label4->text(), QStringLiteral("искать в \"Наименование\": "));
    // F8 leaves no search step behind it.
    time.advance(kTypingPauseMs);
    EXPECT_FALSE(host.table.filtered());
}

TEST_F(SearchPanelTest, KeysOfTheSearchBoxMoveToTheGrid)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(host.repaints, 1);

    // From row 1, Down in the box both gives the grid the focus and moves the record to row 2;
    // PageUp then brings it back to row 1.
    host.table.first();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(host.table.fieldByName("ID").asInteger(), 2);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_EQ(host.table.fieldByName("ID").asInteger(), 1);
}

TEST_F(SearchPanelTest, AHistoryEntryChosenBecomesTheSearchText)
{
    for (const char* text : {"кеф", "milk"}) {
        edit->setText(QString::fromUtf8(text));
        time.advance(kTypingPauseMs);
    }
    ASSERT_EQ(history->count(), 2);
    // The newest text stands first, so entry 1 is the older "кеф". Emitting the signal stands for
    // the user's choice in the list.
    emit history->activated(1);
    EXPECT_EQ(edit->text(), QStringLiteral("кеф"));
    EXPECT_TRUE(edit->hasFocus());
    time.advance(kTypingPauseMs);
    EXPECT_EQ(host.visibleIds(), (Ids{2}));
    // Once searched again, the chosen text is the newest and stands at the top.
    EXPECT_EQ(history->itemText(0), QStringLiteral("кеф"));
}

TEST_F(SearchPanelTest, F11AndTheColumnMenuChooseTheSearchedColumn)
{
    edit->setText(QStringLiteral("12"));
    time.advance(kTypingPauseMs);
    EXPECT_EQ(host.visibleIds(), Ids{});

    host.setCurrentColumn(host.columnOf("PLU"));
    // The text "12" stays in the box and is searched again in the new column, after the usual
    // pause.
    panel->searchCurrentColumn();
    time.advance(kTypingPauseMs);
    EXPECT_EQ(host.visibleIds(), (Ids{1, 2, 3}));
    EXPECT_EQ(host.panels[2], " искать в \"PLU\"");

    // The menu is made without a parent, so the unique_ptr has to delete it.
    std::unique_ptr<QMenu> menu(panel->makeSearchColumnMenu(nullptr));
    const auto items = menu->actions();
    ASSERT_EQ(items.size(), 4); // the hidden column is not offered
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_EQ(items[3]->text(), QStringLiteral("4 Цена"));
    items[3]->trigger();
    time.advance(kTypingPauseMs);
    EXPECT_EQ(host.visibleIds(), (Ids{1}));
}

TEST_F(SearchPanelTest, TheGridDrawsTheFoundWordHighlighted)
{
    panel->search().options().enColor = true;
    panel->search().options().backColor = ui::clRed;
    panel->search().options().fontColor = ui::clBlue;
    // The two blanks only part the words; "мол" and "3" are marked separately.
    edit->setText(QStringLiteral("мол  3"));
    time.advance(kTypingPauseMs);
    // What the grid's searched column gets.
    const grid::SearchHighlight found = gridHighlight(host.highlight);

    QImage image = test::blankImage(200, 40);
    {
        QPainter p(&image);
        p.setFont(test::testFont());
        p.setPen(Qt::black);
        p.setBrush(QColor(230, 230, 230));
        grid::PaintCellText(p, QRect(10, 5, 150, 20), 2, 1, QStringLiteral("Молоко 3.2"), ui::taLeftJustify,
                            ui::tlTop, false, false, 0, 0, false, &found);
    }
    // "Мол" at the start and "3" after "Молоко ": each boxed over its letters
    // (every letter of the test font is 8 pixels wide).
    const QRect red = test::colorBounds(image, Qt::red);
    // The text begins at 10 + 2 = 12. "Мол" takes 24 pixels, 12 to 35, the four characters "око "
    // take 36 to 67 and stay unmarked, and "3" takes 68 to 75, which is 12 + 8 * 8 - 1.
    EXPECT_EQ(red.left(), 12);
    EXPECT_EQ(red.right(), 12 + 8 * 8 - 1);
    EXPECT_EQ(test::colorBounds(image.copy(12, 0, 24, 40), Qt::red).width(), 24);
    EXPECT_EQ(test::colorBounds(image.copy(36, 0, 32, 40), Qt::red), QRect());
    EXPECT_FALSE(test::colorBounds(image, Qt::blue).isEmpty());
}

} // namespace
} // namespace vendrok::app
