#pragma once

#include "controls/dates/date_edit.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vendrok::test {

// 15 March 2026, half past ten: "today" of the date tests.
inline platform::DateTime testNow()
{
    return platform::encodeDateTime({2026, 3, 15, 10, 30, 0, 0});
}

inline platform::DateTime ymd(int year, int month, int day)
{
    return platform::encodeDate(year, month, day);
}

// A window with a date edit (two-digit years, as the goods editor has it),
// a second date edit and a plain field to move the focus to.
struct DateWindow {
    platform::ManualClock clock{testNow()};
    QDialog window;
    controls::TDateEdit* edit = new controls::TDateEdit(&window);
    controls::TDateEdit* second = new controls::TDateEdit(&window);
    QLineEdit* other = new QLineEdit(&window);

    DateWindow()
    {
        edit->setObjectName(QStringLiteral("DateEdit1"));
        second->setObjectName(QStringLiteral("DateEdit2"));
        other->setObjectName(QStringLiteral("Other"));
        for (controls::TDateEdit* e : {edit, second}) {
            e->setClock(clock);
            e->setYearDigits(controls::TDateEdit::dyTwo);
        }
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(second);
        layout->addWidget(other);
        window.resize(260, 120);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
        EXPECT_SOON(edit->hasFocus());
    }

    // Clears the edit and types the keys from its start.
    void type(const QString& keys)
    {
        edit->clear();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, keys);
    }
};

} // namespace vendrok::test
