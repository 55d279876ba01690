// A command-line job in the running program while the operator is in one of
// its modal windows: the job's second and the last second of the close
// countdown come from that window's loop, and wait until it has closed.

#include "app_fixture.h"

#include "app/main_window/tform1.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"
#include "scalesim/simulator.h"
#include "support/goods_sim_kit.h"
#include "support/sim_port.h"
#include "support_qt/expect_soon.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <map>
#include <ostream>

namespace vendrok::test {
namespace {

using scale::MainTimer;

struct OperatorWindow {
    const char* what;
    const char* className;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const OperatorWindow& window, std::ostream* out)
{
    *out << window.what;
}

// The program's question (the upload of goods and messages asks whatever
// memory holds), one of the windows that hold the scale server's count, and
// a modal window of no such list.
const OperatorWindow kWindows[] = {
    {"question", "vendrok::app::TF_Dialog", Qt::Key_A, Qt::ControlModifier | Qt::AltModifier},
    {"goods_editor", "vendrok::app::TF_ChnGoods", Qt::Key_G, Qt::AltModifier},
    {"file_dialog", "QFileDialog", Qt::Key_O, Qt::ControlModifier},
};

class CommandLineJobWindows : public AppFixture, public testing::WithParamInterface<OperatorWindow> {
protected:
    QTimer* timer(MainTimer which) { return form1().timer(which); }
};

// The operator opens the window in the second before the job: the job waits
// for it, and runs whole with the first second after it. Opened again while
// the close countdown runs out, it keeps the program open until it closes.
TEST_P(CommandLineJobWindows, TheJobAndTheCloseWaitForTheWindow)
{
    const OperatorWindow& window = GetParam();
    scalesim::Simulator sim(scalesim::Generation::LP16);
    const int port = listenOnWindowPort(sim);
    writeTcpScale("Весы", port);
    TempDir jobs;
    const auto file = jobs.path() / "load.txt";
    ASSERT_TRUE(platform::writeFileAtomically(
        file.string(), platform::toCp1251("1;7;107;;Товар 7;;;700;\r\n1;8;108;;Товар 8;;;800;\r\n")));
    const auto result = jobs.path() / "CAS_Result.txt";

    startLoadJob(file);
    // The program's own windows show, not the test's answers.
    app::ProgramDialog::clearNextAnswers();

    inModalFromMainKey(window.className, window.key, window.modifiers, [&](QWidget&) {
        ASSERT_TRUE(tick(MainTimer::CommandLineJob));
        EXPECT_TRUE(timer(MainTimer::CommandLineJob)->isActive());
        EXPECT_FALSE(std::filesystem::exists(result));
        // (The goods editor reads the scale as it opens.)
        EXPECT_TRUE(kit::pricesOnScale(sim).empty());
        EXPECT_EQ(program().context().Records.goods().size(), 0u);
    });
    ASSERT_TRUE(tick(MainTimer::CommandLineJob));
    EXPECT_FALSE(timer(MainTimer::CommandLineJob)->isActive());
    EXPECT_EQ(platform::fromCp1251(platform::readFile(result.string()).value_or("<none>")),
              "0 // ошибка\r\n\"Команда выполнена успешно.\" // описание\r\n");
    EXPECT_EQ(kit::pricesOnScale(sim), (std::map<std::int32_t, std::int32_t>{{7, 700}, {8, 800}}));

    inModalFromMainKey(window.className, window.key, window.modifiers, [&](QWidget& shown) {
        // "Закрыть 3", 2, 1, then the seconds the close waits.
        for (int second = 0; second < 6; ++second)
            ASSERT_TRUE(tick(MainTimer::CloseCountdown)) << second;
        EXPECT_TRUE(shown.isVisible());
        EXPECT_TRUE(form1().isVisible());
        EXPECT_EQ(form1().button(1)->text(), QStringLiteral("Закрыть 1"));
    });
    ASSERT_TRUE(form1().isVisible());
    ASSERT_TRUE(tick(MainTimer::CloseCountdown));
    EXPECT_SOON(!form1().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, CommandLineJobWindows, testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace vendrok::test
