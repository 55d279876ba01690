// Settling a window's fields before it writes them: every enabled field of
// that window, the one being typed in first; a field that refuses its text
// stops the settling, has the focus and shows its own message.

#include "app/common/settle_fields.h"
#include "app/common/spin_setup.h"

#include "controls/dates/date_edit.h"
#include "controls/edits/ex_spin_edit.h"
#include "support_qt/expect_soon.h"
#include "support_qt/ui_feedback_recorder.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using controls::TDateEdit;
using controls::TExSpinEdit;

struct FieldsWindow {
    QDialog window;
    TExSpinEdit* first = app::makeSpinEdit(&window, "First", {1, 99}, 5);
    TExSpinEdit* second = app::makeSpinEdit(&window, "Second", {1, 99}, 5);
    TExSpinEdit* disabled = app::makeSpinEdit(&window, "Disabled", {1, 99}, 5);
    TDateEdit* date1 = new TDateEdit(&window);
    TDateEdit* date2 = new TDateEdit(&window);
    // A window of its own inside this one: its fields are not this window's.
    QDialog inner{&window};
    TExSpinEdit* innerField = app::makeSpinEdit(&inner, "Inner", {1, 99}, 5);

    FieldsWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* field : std::initializer_list<QWidget*>{first, second, disabled, date1, date2})
            layout->addWidget(field);
        for (TDateEdit* date : {date1, date2})
            date->setYearDigits(TDateEdit::dyTwo);
        disabled->setEnabled(false);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void focus(QWidget* field)
    {
        field->setFocus(Qt::TabFocusReason);
        EXPECT_SOON(field->hasFocus());
    }
};

TEST(SettleFields, EveryEnabledFieldOfTheWindowIsBroughtIntoItsRange)
{
    test::UiFeedbackRecorder feedback;
    FieldsWindow w;
    w.focus(w.first);
    // As typed, not yet settled.
    w.first->setText(QStringLiteral("0"));
    w.second->setText(QStringLiteral("150"));
    w.disabled->setText(QStringLiteral("0"));
    w.innerField->setText(QStringLiteral("0"));
    EXPECT_TRUE(app::settleFields(w.window));
    EXPECT_EQ(w.first->text(), "1");
    EXPECT_EQ(w.second->text(), "99");
    EXPECT_EQ(w.disabled->text(), "0");
    EXPECT_EQ(w.innerField->text(), "0");
    EXPECT_TRUE(w.first->hasFocus());
    EXPECT_TRUE(feedback.messages.isEmpty());
}

// Two fields hold a text that is no date: the one being typed in is the one
// that speaks, whatever the order of the fields.
TEST(SettleFields, ARefusalComesFromTheFieldBeingTypedInAndKeepsTheFocusThere)
{
    test::UiFeedbackRecorder feedback;
    FieldsWindow w;
    w.date1->setText(QStringLiteral("29.02.23"));
    w.date2->setText(QStringLiteral("32.01.05"));
    w.focus(w.date2);
    EXPECT_FALSE(app::settleFields(w.window));
    ASSERT_SOON(feedback.messages.size() == 1);
    EXPECT_EQ(feedback.messages.front(), "'32.01.05' is not a valid date");
    EXPECT_TRUE(w.date2->hasFocus());
    EXPECT_EQ(w.date2->selectedText(), "32.01.05");
    EXPECT_EQ(w.date2->displayText(), "32.01.05");
}

// A field that refuses while the focus is elsewhere takes the focus.
TEST(SettleFields, ARefusingFieldElsewhereTakesTheFocus)
{
    test::UiFeedbackRecorder feedback;
    FieldsWindow w;
    w.focus(w.first);
    w.date1->setText(QStringLiteral("29.02.23"));
    EXPECT_FALSE(app::settleFields(w.window));
    ASSERT_SOON(feedback.messages.size() == 1);
    EXPECT_EQ(feedback.messages.front(), "'29.02.23' is not a valid date");
    EXPECT_SOON(w.date1->hasFocus());
}

} // namespace
