/*
 * Sends mouse presses to an edit button and moves a hand-driven clock forward to check which half
 * goes down, when a held press repeats and when a click is raised. The up-down fixture records
 * each OnDown call in presses and uses repeatLimit to decide whether the repeat goes on. The tests
 * after it cover a button without halves, one that is kept down, and the change reports of a
 * button collection.
 */
#include "grid/edit_buttons/edit_button_control.h"
#include "grid/edit_buttons/edit_buttons_ex.h"

#include "platform/ui/manual_timeline.h"

#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace vendrok::grid {
namespace {

// An up-down button 17 high: halves of rows 0-7 and 9-16, row 8 between them.
class UpDownButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        button.SetStyle(ebsUpDownEx);
        button.resize(12, 17);
        button.OnDown = [this](QObject*, bool top, bool& autoRepeat, bool&) {
            presses.push_back(top);
            // The current press is already in the list here, so with a limit of 2 the first call
            // gives 1 < 2 and goes on, the second 2 < 2 and stops.
            autoRepeat = presses.size() < repeatLimit;
        };
        button.OnClick = [this](QObject*) { ++clicks; };
        button.show();
    }

    // Declared ahead of the button, so the clock is built first and outlives it.
    ui::ManualTimeline timeline;
    TEditButtonControlEx button;
    std::vector<bool> presses;
    std::size_t repeatLimit = 100;
    int clicks = 0;
};

TEST_F(UpDownButtonTest, APressPicksTheHalfUnderThePointer)
{
    struct Case {
        int y;
        int downButton;
        std::vector<bool> presses;
    };
    // Row 8 belongs to neither half: a press there leaves DownButton() at 0 and makes no OnDown
    // call.
    for (const Case& c : {Case{0, 1, {true}}, Case{7, 1, {true}}, Case{8, 0, {}}, Case{9, 2, {false}},
                          Case{16, 2, {false}}}) {
        presses.clear();
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, c.y));
        EXPECT_EQ(button.DownButton(), c.downButton) << c.y;
        EXPECT_EQ(presses, c.presses) << c.y;
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, c.y));
        EXPECT_EQ(button.DownButton(), 0);
    }
}

TEST_F(UpDownButtonTest, HoldingAHalfRepeatsAfter400ThenEvery100Ms)
{
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 12));
    EXPECT_EQ(presses.size(), 1u);
    timeline.advance(399);
    EXPECT_EQ(presses.size(), 1u);
    timeline.advance(1);
    EXPECT_EQ(presses.size(), 2u);
    timeline.advance(99);
    EXPECT_EQ(presses.size(), 2u);
    timeline.advance(1);
    EXPECT_EQ(presses.size(), 3u);
    // The clock goes from 500 to 800 ms, which brings repeats at 600, 700 and 800: 3 + 3 = 6.
    timeline.advance(300);
    EXPECT_EQ(presses.size(), 6u);
    EXPECT_EQ(presses.back(), false); // still the bottom half

    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 12));
    timeline.advance(1000);
    EXPECT_EQ(presses.size(), 6u);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UpDownButtonTest, TheHandlerEndsTheRepeat)
{
    repeatLimit = 2;
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 2));
    timeline.advance(2000);
    EXPECT_EQ(presses.size(), 2u);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 2));
}

TEST_F(UpDownButtonTest, LeavingThePressedHalfRaisesTheButtonAndMakesNoClick)
{
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 2));
    // The pointer ends up in the other half with the mouse button still held; that half must not
    // go down or start repeating.
    QTest::mouseMove(&button, QPoint(5, 14));
    EXPECT_FALSE(button.Down());
    timeline.advance(1000);
    EXPECT_EQ(presses.size(), 1u);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 14));
    EXPECT_EQ(clicks, 0);
}

TEST(EditButtonControlTest, OtherButtonsPressWholeAndDoNotRepeat)
{
    ui::ManualTimeline timeline;
    TEditButtonControlEx button;
    button.SetStyle(ebsEllipsisEx);
    button.resize(12, 17);
    int presses = 0;
    // Starts as true, so the check for false also proves that the handler ran.
    bool repeatOffered = true;
    button.OnDown = [&](QObject*, bool top, bool& autoRepeat, bool&) {
        ++presses;
        EXPECT_TRUE(top);
        repeatOffered = autoRepeat;
    };
    button.show();
    // Row 15 would be the bottom half of an up-down button; here it reports top and DownButton()
    // 1.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 15));
    EXPECT_EQ(button.DownButton(), 1);
    EXPECT_FALSE(repeatOffered);
    timeline.advance(1000);
    EXPECT_EQ(presses, 1);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 15));
}

TEST(EditButtonControlTest, AlwaysDownKeepsTheButtonPressed)
{
    TEditButtonControlEx button;
    button.resize(12, 17);
    button.SetAlwaysDown(true);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button.Down());
    EXPECT_EQ(button.DownButton(), 1);
    button.SetAlwaysDown(false);
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(button.DownButton(), 0);
}

TEST(EditButtonsTest, GlyphCountIsKeptInRangeAndChangesReachTheCollection)
{
    TEditButtonsEx buttons;
    int changes = 0;
    buttons.SetOnChange([&] { ++changes; });
    TEditButtonEx& b = buttons.Add();
    EXPECT_FALSE(b.Visible());
    // Drops whatever was reported up to here, so the count covers the three SetNumGlyphs calls
    // alone.
    changes = 0;
    for (const auto& [given, kept] : {std::pair{0, 1}, std::pair{7, 4}, std::pair{3, 3}}) {
        b.SetNumGlyphs(given);
        EXPECT_EQ(b.NumGlyphs(), kept);
    }
    EXPECT_EQ(changes, 3);
    int own = 0;
    // A handler set on the button itself takes the place of the collection's: the width change
    // raises own to 1 and leaves changes at 3.
    b.SetChangeHandler([&] { ++own; });
    b.SetWidth(20);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(changes, 3);

    TVisibleEditButtonEx shown;
    EXPECT_TRUE(shown.Visible());
    EXPECT_EQ(shown.ShortCut, TVisibleEditButtonEx::kDefaultShortCut);
}

} // namespace
} // namespace vendrok::grid
