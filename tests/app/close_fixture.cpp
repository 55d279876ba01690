/*
 * Drives a close of the program while goods go to a simulated scale. A test fills memory with
 * goods and points the connection at the simulator, then arms an action for a chosen record and
 * triggers the upload, in that order, since the action fires from a timer while the transfer runs.
 * The questions asked are read back afterwards from the dialogs' record of answered requests.
 */
#include "close_fixture.h"

#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"
#include "app/services/window_services.h"

#include "scale/context/scale_context.h"
#include "scale/records/goods_record.h"
#include "scalesim/scale_memory.h"
#include "scalesim/simulator.h"
#include "support/sim_fixture.h"
#include "support/sim_port.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

#include <string>

namespace vendrok::test {

const QString kLossQuestionEnd = QStringLiteral("Выйти из программы (данные будут утеряны) ?");

void pressCloseBox(QWidget& window)
{
    // The event goes to the native QWindow, not the widget, so the window must already have been
    // created. sendEvent returns only once the request has been handled.
    QCloseEvent request;
    QCoreApplication::sendEvent(window.windowHandle(), &request);
}

std::size_t goodsOn(scalesim::Simulator& sim)
{
    std::size_t n = 0;
    sim.withState([&](auto&, scalesim::ScaleMemory& memory) { n = memory.goods.size(); });
    return n;
}

std::size_t messagesOn(scalesim::Simulator& sim)
{
    std::size_t n = 0;
    sim.withState([&](auto&, scalesim::ScaleMemory& memory) { n = memory.messages.size(); });
    return n;
}

CloseFixture::CloseFixture() = default;
CloseFixture::~CloseFixture() = default;

void CloseFixture::setOption(const char* name, bool on)
{
    find<QCheckBox>(fProgParam(), name)->setChecked(on);
    fProgParam().CB_EnbDsbScalesServer();
}

void CloseFixture::holdGoodsFor(scalesim::Simulator& sim, int count)
{
    const int port = listenOnWindowPort(sim);
    // The answers wait long beside the windows' turns in a transfer.
    program().services().setConnection(loopbackTcpScale(scale::ScaleModel::LP16, port, kTimeOutMs));
    holdGoods(count);
}

void CloseFixture::holdGoods(int count)
{
    auto& records = program().context().Records;
    for (int plu = 1; plu <= count; ++plu) {
        scale::GoodsRecord goods;
        goods.PLU = plu;
        goods.Name = "Товар " + std::to_string(plu);
        goods.NameLine1 = goods.Name;
        goods.Price = 100 * plu;
        records.goodsToChange().append(goods);
    }
    records.settleGoods();
}

void CloseFixture::atRecord(scalesim::Simulator& sim, int n, std::function<void()> act)
{
    scalesim::Faults late;
    late.kind = scalesim::Faults::Kind::Slow;
    // For n = 2 this is reply 3, the second answer of the second write.
    late.firstReply = answerToRecord(n);
    late.replyCount = 1;
    late.delayMs = 1000;
    sim.setFaults(late);
    poll_ = std::make_unique<QTimer>();
    // A zero interval fires on each pass of the event loop, so the check runs whenever the windows
    // get a turn.
    poll_->setInterval(0);
    QObject::connect(poll_.get(), &QTimer::timeout, [this, &sim, n, act = std::move(act)] {
        if (goodsOn(sim) < static_cast<std::size_t>(n))
            return;
        // Stopped before act runs: act may open a dialog with its own event loop, where a live
        // timer would call it again.
        poll_->stop();
        act();
    });
    poll_->start();
}

void CloseFixture::uploadGoodsFromTheMenu()
{
    // Queued before the trigger, which runs the menu's handler before it returns.
    app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kYes);
    QAction* upload = form1().findChild<QAction*>(QStringLiteral("N8"));
    ASSERT_NE(upload, nullptr);
    upload->trigger();
}

std::vector<QString> CloseFixture::questionsAsked() const
{
    std::vector<QString> texts;
    for (const auto& request : app::ProgramDialog::answeredRequests())
        texts.push_back(request.text);
    return texts;
}

std::size_t CloseFixture::lossQuestionsAsked() const
{
    std::size_t n = 0;
    // Only the ending is compared, as the text before it varies with the data held.
    for (const QString& text : questionsAsked())
        n += text.endsWith(kLossQuestionEnd) ? 1 : 0;
    return n;
}

} // namespace vendrok::test
