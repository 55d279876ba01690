#include "app/group_tree/row_sync.h"
#include "app/table_search/search_panel.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/table_status_bar.h"
#include "app/table_window/tf_search.h"
#include "app/table_window/tf_search_param.h"
#include "controls/form_storage/font_properties.h"
#include "support/temp_dir.h"
#include "support_qt/expect_soon.h"
#include "table_window/shown_table_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vendrok::app {
namespace {

using Ids = std::vector<std::string>;
using Words = std::vector<std::string>;

// What an owner sets on the window before it shows it: the hidden grid of a
// very large table, a character typed before the showing, and the way back
// to the default fonts. Real keys and mouse clicks throughout.
class TableOwnerSettings : public ::testing::Test {
protected:
    // Records 1..count: the odd ones "молоко <n>", the even ones "сыр <n>".
    void load(int count)
    {
        test::loadCodesAndNames(w, dir.path(), count,
                                [](int n) { return (n % 2 ? "молоко " : "сыр ") + std::to_string(n); });
        w.ResetStateOnShow = true;
        w.DefaultSearchField = "DESCR";
    }
    // Shows the window and runs act once it is active; act closes it.
    void show(const std::function<void()>& act) { test::showTableWindow(w, act); }
    QWidget* grid() { return w.grid().widget(); }
    QTreeWidget* tree() { return w.findChild<QTreeWidget*>(QStringLiteral("TreeView1")); }
    QListWidget* sample() { return w.F_Search_Param().ListBox1(); }
    QAction* excel1()
    {
        for (QAction* action : w.ExPopupMenu1()->actions())
            if (action->objectName() == QLatin1String("Excel1"))
                return action;
        ADD_FAILURE() << "no Excel1";
        return nullptr;
    }
    QString panel(int index) { return w.StatusBar1()->panelText(index); }
    const Words& words() { return w.searchPanel().search().searchWords(); }
    // The IDs of the records the search lets through.
    Ids shownIds()
    {
        Ids ids;
        for (w.Tbl().first(); !w.Tbl().eof(); w.Tbl().next())
            ids.push_back(w.Tbl().fieldByName("ID").asString());
        return ids;
    }
    // Typed characters as the keyboard gives them (QTest's own typing knows
    // only Latin letters).
    static void typeText(QWidget* target, const QString& text)
    {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static int charsetOf(QWidget* widget) { return controls::FontProperties::forWidget(widget)->Charset(); }
    // F9; " изменить шрифт...", the operator picks a font of that size in
    // the font dialog; "принять изменения".
    void chooseTableFont(int points)
    {
        TF_Search_Param& options = w.F_Search_Param();
        bool chosen = false;
        QTimer::singleShot(0, &options, [&] {
            EXPECT_SOON(QApplication::activeModalWidget() == &options);
            QTimer::singleShot(0, &options, [&] {
                EXPECT_SOON(qobject_cast<QFontDialog*>(QApplication::activeModalWidget()));
                auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
                QFont font = dialog->currentFont();
                font.setPointSize(points);
                dialog->setCurrentFont(font);
                dialog->accept();
            });
            QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("Button8")), Qt::LeftButton);
            QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
            chosen = true;
        });
        QTest::keyClick(grid(), Qt::Key_F9);
        EXPECT_TRUE(chosen);
    }

    test::TempDir dir;
    TF_Search w{QStringLiteral("F_Test")};
};

// The owner of a very large table keeps its grid hidden until the search
// words have more than 3 letters together; export stays off and the record
// number and count panels stay empty; the mode lasts one showing.
TEST_F(TableOwnerSettings, AHiddenGridShowsOnlyWhileTheWordsHaveMoreThanThreeLetters)
{
    load(12);
    w.F_Search_Param().CB_CountVariant()->setChecked(true);
    w.HiddenGridMode = true;
    show([&] {
        EXPECT_FALSE(grid()->isVisible());
        EXPECT_FALSE(excel1()->isEnabled());
        EXPECT_EQ(panel(0), QString());
        // Three Cyrillic letters take six bytes: still three letters.
        typeText(w.Edit1(), QStringLiteral("сыр"));
        EXPECT_SOON(words() == Words{"СЫР"});
        EXPECT_FALSE(grid()->isVisible());
        EXPECT_EQ(panel(1), QString());

        typeText(w.Edit1(), QStringLiteral(" 1"));
        EXPECT_SOON(words() == (Words{"СЫР", "1"}));
        EXPECT_TRUE(grid()->isVisible());
        EXPECT_EQ(shownIds(), (Ids{"10", "12"}));
        w.rowSync().syncWithRow();
        EXPECT_EQ(panel(0), QString());
        EXPECT_EQ(panel(1), QString());
        EXPECT_FALSE(excel1()->isEnabled());

        QTest::keyClick(w.Edit1(), Qt::Key_Backspace);
        EXPECT_SOON(words() == Words{"СЫР"});
        EXPECT_FALSE(grid()->isVisible());

        typeText(w.Edit1(), QStringLiteral("2"));
        EXPECT_SOON(words() == (Words{"СЫР", "2"}));
        EXPECT_TRUE(grid()->isVisible());
        // F8 clears the words: hidden again.
        QTest::keyClick(w.Edit1(), Qt::Key_F8);
        EXPECT_TRUE(words().empty());
        EXPECT_FALSE(grid()->isVisible());
        QTest::keyClick(w.Edit1(), Qt::Key_Escape);
    });
    EXPECT_FALSE(w.HiddenGridMode);

    load(12);
    show([&] {
        EXPECT_TRUE(grid()->isVisible());
        EXPECT_TRUE(excel1()->isEnabled());
        QTest::keyClick(grid(), Qt::Key_Escape);
    });
}

// A character the owner took before the showing arrives in the search line
// as if typed there, even when the grid had the focus at the last close:
// the search runs on it. It is used once: the next showing goes back to
// the record current at the close.
TEST_F(TableOwnerSettings, ACharacterTypedBeforeTheShowingStartsTheSearchOnce)
{
    load(12);
    show([&] {
        grid()->setFocus();
        EXPECT_SOON(grid()->hasFocus());
        QTest::keyClick(grid(), Qt::Key_Escape);
    });

    load(12);
    w.PendingChar = U'ы';
    show([&] {
        EXPECT_SOON(w.Edit1()->hasFocus());
        EXPECT_EQ(w.Edit1()->text(), QStringLiteral("ы"));
        EXPECT_SOON(words() == Words{"Ы"});
        EXPECT_EQ(shownIds(), (Ids{"2", "4", "6", "8", "10", "12"}));
        ASSERT_TRUE(w.Tbl().Locate("ID", platform::FieldValue(std::string("8"))));
        QTest::keyClick(w.Edit1(), Qt::Key_Escape);
    });
    EXPECT_EQ(w.ResultID, "8");
    EXPECT_EQ(w.PendingChar, U'\0');

    load(12);
    show([&] {
        EXPECT_EQ(w.Edit1()->text(), QString());
        EXPECT_EQ(w.Tbl().fieldByName("ID").asString(), "8");
        EXPECT_EQ(w.Tbl().recordCount(), 12);
        QTest::keyClick(grid(), Qt::Key_Escape);
    });
}

// The owner's character is typed input, not a text put in the line: it
// reaches the search line as a key press (its own key handling runs), the
// search reacts to it, and Ctrl+Z takes it back like any typed character,
// the line and the search returning to what they were.
TEST_F(TableOwnerSettings, ACharacterTypedBeforeTheShowingIsUndoneWithCtrlZ)
{
    // Key presses that reach the search line, as the line gets them.
    class TypedKeys : public QObject {
    public:
        QStringList texts;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                texts.push_back(static_cast<QKeyEvent*>(event)->text());
            return false;
        }
    } typed;

    load(12);
    w.PendingChar = U'ы';
    w.Edit1()->installEventFilter(&typed);
    show([&] {
        EXPECT_SOON(words() == Words{"Ы"});
        EXPECT_EQ(typed.texts, QStringList{QStringLiteral("ы")});
        EXPECT_EQ(shownIds(), (Ids{"2", "4", "6", "8", "10", "12"}));
        QTest::keyClick(w.Edit1(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(w.Edit1()->text(), QString());
        EXPECT_SOON(words().empty());
        EXPECT_EQ(shownIds().size(), 12u);
        QTest::keyClick(w.Edit1(), Qt::Key_Escape);
    });
    w.Edit1()->removeEventFilter(&typed);
}

// The owner's way back from a font that made the table unreadable: the
// next showing gives the options' sample, the grid and the tree the default
// font (the grid and the tree with the Cyrillic character set) whatever the
// options file holds, and only that showing.
TEST_F(TableOwnerSettings, ResettingTheFontsGivesTheDefaultFontForOneShowing)
{
    load(3);
    show([&] {
        chooseTableFont(20);
        EXPECT_EQ(sample()->font().pointSize(), 20);
        EXPECT_EQ(charsetOf(sample()), 204);
        EXPECT_EQ(grid()->font().pointSize(), 20);
        QTest::keyClick(grid(), Qt::Key_Escape);
    });

    load(3);
    w.ResetFontsOnShow = true;
    show([&] {
        for (QWidget* widget : {grid(), static_cast<QWidget*>(tree()), static_cast<QWidget*>(sample())}) {
            SCOPED_TRACE(widget->objectName().toStdString());
            EXPECT_EQ(widget->font().family(), QStringLiteral("MS Sans Serif"));
            EXPECT_EQ(widget->font().pointSize(), 8);
        }
        EXPECT_EQ(charsetOf(grid()), 204);
        EXPECT_EQ(charsetOf(tree()), 204);
        EXPECT_EQ(charsetOf(sample()), 1);
        chooseTableFont(20);
        QTest::keyClick(grid(), Qt::Key_Escape);
    });
    EXPECT_FALSE(w.ResetFontsOnShow);

    load(3);
    show([&] {
        EXPECT_EQ(grid()->font().pointSize(), 20);
        EXPECT_EQ(tree()->font().pointSize(), 20);
        QTest::keyClick(grid(), Qt::Key_Escape);
    });
}

} // namespace
} // namespace vendrok::app
