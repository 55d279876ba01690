#pragma once

#include "app_fixture.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace vendrok::scalesim {
class Simulator;
}

namespace vendrok::test {

// The last line of the question a close asks where memory holds data that
// would be lost.
extern const QString kLossQuestionEnd;

// The title bar's close box (or Alt+F4): the window system's close request,
// as the platform hands it to the window.
void pressCloseBox(QWidget& window);

// The goods and messages the simulated scale holds now.
std::size_t goodsOn(scalesim::Simulator& sim);
std::size_t messagesOn(scalesim::Simulator& sim);

// The program with goods held for the simulated scale, and what the tests of
// a close asked for while the goods go to the scale share: an upload from the
// menu, a moment in its middle, and the questions the program asked.
class CloseFixture : public AppFixture {
protected:
    static constexpr int kTimeOutMs = 9999;

    CloseFixture();
    ~CloseFixture() override;

    void setOption(const char* name, bool on);

    // Goods 1..count held in memory.
    void holdGoods(int count);
    // The same, and the simulated scale chosen.
    void holdGoodsFor(scalesim::Simulator& sim, int count);

    // Runs act as an event of the windows' turn that comes just before
    // goods record n + 1 (from 1) goes out, when records 1 to n are on the
    // scale: the upload is then in its middle. In a transfer the windows get
    // a turn at most every half a second, at the program's next frame; the
    // scale answers record n a whole second late, so that turn comes at
    // record n + 1's first frame, however fast or slow the machine.
    void atRecord(scalesim::Simulator& sim, int n, std::function<void()> act);
    // An LP 1.6(II) goods write is two requests, the scale's number and the
    // record, each answered: the answer to goods record n (from 1), counted
    // from 0.
    static int answerToRecord(int n) { return 2 * n - 1; }

    // The menu's goods upload, its question answered "Да".
    void uploadGoodsFromTheMenu();

    std::vector<QString> questionsAsked() const;
    std::size_t lossQuestionsAsked() const;

private:
    std::unique_ptr<QTimer> poll_;
};

} // namespace vendrok::test
