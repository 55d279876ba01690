#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

// Waiting for an event in a GoogleTest test. QtTest's QTRY_ macros report to
// QtTest, which a GoogleTest run never hears: a wait that never came true
// quietly left the test function there, and the test passed. These fail the
// GoogleTest test instead, naming the condition and the line it stands on.

namespace vendrok::test {

// Only bounds a hung test: a sound test goes on the moment its event comes,
// so the limit can be generous for a machine busy with other work.
inline constexpr std::chrono::milliseconds soonLimit{30000};

// Runs the event loop until `condition` holds or the limit passes, and says
// whether it held.
template <class Condition> bool comesTrue(Condition condition)
{
    const QDeadlineTimer deadline(soonLimit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!condition())
            QTest::qWait(5);
    }
    return true;
}

} // namespace vendrok::test

// Failure messages show texts as text rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

#define VENDROK_SOON_HOLDS(condition) ::vendrok::test::comesTrue([&] { return static_cast<bool>(condition); })

// Waits for `condition`; the test fails (and goes on) when it never holds.
#define EXPECT_SOON(condition) EXPECT_TRUE(VENDROK_SOON_HOLDS(condition)) << "never came true: " #condition

// As EXPECT_SOON, but leaves the function: for waits the rest cannot do without.
#define ASSERT_SOON(condition) ASSERT_TRUE(VENDROK_SOON_HOLDS(condition)) << "never came true: " #condition

// Waits for `actual` to equal `expected`; on failure shows both values.
#define VENDROK_SOON_EQ(check, actual, expected)                                                             \
    do {                                                                                                     \
        if (!VENDROK_SOON_HOLDS((actual) == (expected))) {                                                   \
            check(actual, expected) << "never came equal";                                                   \
        }                                                                                                    \
    } while (false)
#define EXPECT_SOON_EQ(actual, expected) VENDROK_SOON_EQ(EXPECT_EQ, actual, expected)
#define ASSERT_SOON_EQ(actual, expected) VENDROK_SOON_EQ(ASSERT_EQ, actual, expected)
