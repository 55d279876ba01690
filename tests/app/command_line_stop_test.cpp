// A command-line job in the running program: the operator's stop button
// ends the upload, and the caller reads code 2.

#include "app_fixture.h"

#include "app/main_window/tform1.h"

#include "exchange/data_writers/data_line_format.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/records/goods_record.h"
#include "scalesim/scale_memory.h"
#include "scalesim/simulator.h"
#include "support/sim_fixture.h"
#include "support_qt/expect_soon.h"

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <numeric>
#include <vector>

namespace vendrok::test {
namespace {

class CommandLineStop : public AppFixture {};

// Calls back when the watched widget is shown or enabled.
class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::EnabledChange)
            onChange_();
        return false;
    }

private:
    std::function<void()> onChange_;
};

std::size_t goodsOn(scalesim::Simulator& sim)
{
    std::size_t n = 0;
    sim.withState([&](auto&, scalesim::ScaleMemory& memory) { n = memory.goods.size(); });
    return n;
}

TEST_F(CommandLineStop, StopDuringTheGoodsGives2AndSendsNoMessages)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    const int port = listenOnWindowPort(sim);
    writeTcpScale("Весы", port);

    TempDir jobs;
    std::vector<int> plus(40);
    std::iota(plus.begin(), plus.end(), 1);
    const auto file = writeLoadJobFile(jobs.path(), plus);

    startLoadJob(file);
    // The stop button is pressed as soon as it shows: the click waits in the
    // event queue until the job gives the windows their first turn, which
    // comes before its first record, whatever the machine's speed.
    QPushButton* stop = form1().button(5);
    bool pressed = false;
    ShowWatcher watcher([&] {
        if (pressed || !stop->isVisible() || !stop->isEnabled())
            return;
        pressed = true;
        QMetaObject::invokeMethod(
            stop, [stop] { QTest::mouseClick(stop, Qt::LeftButton); }, Qt::QueuedConnection);
    });
    stop->installEventFilter(&watcher);
    // The job runs a second after the window first shows.
    ASSERT_TRUE(tick(scale::MainTimer::CommandLineJob));
    const auto result = jobs / "CAS_Result.txt";
    ASSERT_TRUE(std::filesystem::exists(result));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(platform::fromCp1251(platform::readFile(result.string()).value_or("")),
              "2 // ошибка\r\n\"прервано пользователем\" // описание\r\n");
    // The record in hand when the click was seen, and no other.
    EXPECT_EQ(goodsOn(sim), 1u);
    sim.withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_TRUE(memory.messages.empty()); });
    // The countdown closes the program: "Закрыть 3", 2, 1, then closed.
    for (int second = 0; second < 4; ++second) {
        ASSERT_TRUE(form1().isVisible()) << second;
        ASSERT_TRUE(tick(scale::MainTimer::CloseCountdown)) << second;
    }
    EXPECT_SOON(!form1().isVisible());
}

} // namespace
} // namespace vendrok::test
