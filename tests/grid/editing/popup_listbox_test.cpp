/*
 * Checks the matching of text against list lines and the keys and mouse of a popup list. The
 * matcher is called on plain strings; the list is shown on screen and driven with simulated key,
 * mouse and wheel events. A recording owner collects the accept flags the list reports on closing,
 * and a manual clock lets the typing pause pass without waiting.
 */
#include "grid/dropdown/drop_down_owner.h"
#include "grid/editing/find_first_match.h"
#include "grid/editing/popup_listbox.h"

#include "platform/clock.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <vector>

namespace vendrok::grid {
namespace {

TEST(FindFirstMatchTest, WholeLinesOrPrefixesIgnoringCase)
{
    const QStringList lines{"Apple", "apricot", "Banana", "Яблоко"};
    struct Case {
        const char* text;
        bool partial;
        int index;
    };
    for (const Case& c :
         {Case{"apple", false, 0}, Case{"AP", false, -1}, Case{"AP", true, 0}, Case{"apr", true, 1},
          Case{"b", true, 2}, Case{"яб", true, 3}, Case{"", true, 0}, Case{"cherry", true, -1}}) {
        // A whole-line match needs the full text, so "AP" finds nothing until partial is set; then
        // "Apple" at 0 wins over "apricot" because it comes first. Empty text is a prefix of every
        // line and gives 0.
        EXPECT_EQ(FindFirstMatch(lines, QString::fromUtf8(c.text), c.partial), c.index) << c.text;
    }
}

struct RecordingOwner : IDropDownOwnerEx {
    void CloseUp(bool accept) override { closes.push_back(accept); }
    std::vector<bool> closes;
};

class PopupListboxTest : public testing::Test {
protected:
    void SetUp() override
    {
        list.setClock(&clock);
        list.SetItems({"alpha", "Abc", "abd", "beta", "Cherry", "cab"});
        list.resize(120, 6 * list.ItemHeight() + 4);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    QString current() const { return list.currentItem() ? list.currentItem()->text() : QString(); }

    // The clock and owner are declared before the list that points to them, so they are destroyed
    // after it.
    platform::ManualClock clock;
    RecordingOwner owner;
    TPopupListbox list{&owner};
};

TEST_F(PopupListboxTest, TypedPrefixesSelectAndAPauseStartsAgain)
{
    QTest::keyClicks(&list, "ab");
    EXPECT_EQ(list.SearchText(), "ab");
    EXPECT_EQ(current(), "Abc");
    // At exactly 2000 ms the search goes on, so "d" extends "ab" to "abd".
    clock.advanceMs(2000); // not more than the pause
    QTest::keyClicks(&list, "d");
    EXPECT_EQ(current(), "abd");
    // After 2500 ms "c" starts a new search and finds "Cherry", which stands before "cab".
    clock.advanceMs(2500);
    QTest::keyClicks(&list, "c");
    EXPECT_EQ(list.SearchText(), "c");
    EXPECT_EQ(current(), "Cherry");
    QTest::keyClick(&list, Qt::Key_Backspace);
    EXPECT_EQ(list.SearchText(), "");
    EXPECT_TRUE(owner.closes.empty());
}

TEST_F(PopupListboxTest, TheSearchHoldsAtMost32Characters)
{
    const QString typed(40, u'x');
    QTest::keyClicks(&list, typed);
    EXPECT_EQ(list.SearchText(), QString(32, u'x'));
}

TEST_F(PopupListboxTest, TheChoiceFollowsThePointerAndTheReleaseCloses)
{
    const QRect third = list.visualItemRect(list.item(3));
    QTest::mouseMove(list.viewport(), third.center());
    EXPECT_EQ(current(), QString("beta"));

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(owner.closes, std::vector<bool>{true});
    // A press on a line released left of the viewport closes with false, added after the click's
    // true.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, QPoint(-5, third.center().y()));
    EXPECT_EQ(owner.closes, (std::vector<bool>{true, false}));
}

TEST_F(PopupListboxTest, TheWheelStepsOneLine)
{
    list.setCurrentRow(2);
    const auto wheel = [&](int delta) {
        const QPointF pos(10, 10);
        QWheelEvent e(pos, list.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.viewport(), &e);
    };
    // A negative delta moves down, so row 2 goes to 3, and two positive ones bring it to 1.
    wheel(-120);
    EXPECT_EQ(list.currentRow(), 3);
    wheel(120);
    wheel(120);
    EXPECT_EQ(list.currentRow(), 1);
}

} // namespace
} // namespace vendrok::grid
