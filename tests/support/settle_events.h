#pragma once

#include <QCoreApplication>
#include <QEventLoop>

namespace vendrok::test {

// Runs every event that is due, and what those post in turn, several rounds
// deep, so a test can check that something did NOT follow without waiting
// for a time that a busy machine might not give it.
inline void settleEvents()
{
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace vendrok::test
