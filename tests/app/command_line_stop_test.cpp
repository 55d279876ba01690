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

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace vendrok::test {
namespace {

class CommandLineStop : public AppFixture {};

std::size_t goodsOn(scalesim::Simulator& sim)
{
    std::size_t n = 0;
    sim.withState([&](auto&, scalesim::ScaleMemory& memory) { n = memory.goods.size(); });
    return n;
}

TEST_F(CommandLineStop, StopDuringTheGoodsGives2AndSendsNoMessages)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    // Slow enough replies that the upload is still running when stop is pressed.
    scalesim::Faults slow;
    slow.kind = scalesim::Faults::Kind::Slow;
    slow.delayMs = 20;
    sim.setFaults(slow);
    const int port = listenOnWindowPort(sim);
    writeIni(
        "CAS_NAME_Весы.ini",
        "[TF_Param]\nFormVersion=0\nCAS_IP_or_COM_Text=127.0.0.1\nCAS_Port_Value=" + std::to_string(port) +
            "\nCAS_Ethernet_Checked=True\nCAS_COM_Checked=False\nCAS_Rep_Value=0\n");

    TempDir jobs;
    std::string text;
    for (int plu = 1; plu <= 40; ++plu) {
        scale::GoodsRecord goods;
        goods.PLU = plu;
        goods.Name = "Товар";
        text += exchange::goodsLine(goods, {}) + "\r\n";
    }
    text += "2;1;Акция;\r\n";
    const auto file = jobs / "load.txt";
    ASSERT_TRUE(platform::writeFileAtomically(file.string(), platform::toCp1251(text)));

    // The stop button, pressed as a person would once two goods are on the scale.
    QTimer press;
    bool pressed = false;
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (pressed || goodsOn(sim) < 2)
            return;
        QPushButton* stop = form1().button(5);
        if (stop->isVisible() && stop->isEnabled()) {
            QTest::mouseClick(stop, Qt::LeftButton);
            pressed = true;
        }
    });

    // The job runs a second after the window first shows.
    start(false, {QString::fromStdString(file.string()), QStringLiteral("1"), QStringLiteral("/L")});
    press.start(5);
    const auto result = jobs / "CAS_Result.txt";
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(result), 30000);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(platform::fromCp1251(platform::readFile(result.string()).value_or("")),
              "2 // ошибка\r\n\"прервано пользователем\" // описание\r\n");
    EXPECT_LT(goodsOn(sim), 40u);
    sim.withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_TRUE(memory.messages.empty()); });
    // The countdown closes the program.
    QTRY_VERIFY_WITH_TIMEOUT(!form1().isVisible(), 10000);
}

} // namespace
} // namespace vendrok::test
