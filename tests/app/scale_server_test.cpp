// The scale-server mode of the whole program: the main window's two timers
// start the server from the stored options, count down in the title and the
// tray, and check the scales folder against a simulated scale.
#include "app_fixture.h"

#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/options/tf_prog_param.h"

#include "exchange/server/server_texts.h"
#include "platform/code_page.h"
#include "platform/date_format.h"
#include "platform/text_utils.h"
#include "platform/unix_time.h"
#include "scale/context/program_identity.h"
#include "support/sim_port.h"

#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using namespace vendrok;
using scale::MainTimer;
namespace fs = std::filesystem;

const QString kServerCaption = QString::fromUtf8(platform::trim(exchange::kServerTitle).c_str());

class ScaleServerMode : public test::AppFixture {
protected:
    // The options with the server on over the given scales folder.
    void storeServerOptions(const fs::path& scales)
    {
        writeIni("FormINI/F_ProgParam.INI", "[TF_ProgParam]\nFormVersion=0\nCB_ScalesServer_Checked=True\n"
                                            "DE_ScalesDir_Text=" +
                                                scales.string() + "\nRS_Timer_Value=1\n");
    }

    // An input file, changed some minutes before the program's clock, so it
    // is not taken for one still being written.
    void writeInput(const std::string& relative, const std::string& text)
    {
        writeIni(relative, text);
        const std::int64_t changed = platform::unixFromLocalDateTime(clock.now() - 10.0 / (24 * 60));
        const timespec times[2] = {{changed, 0}, {changed, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (home.path() / relative).c_str(), times, 0), 0);
    }

    QTimer* timer(MainTimer which) { return form1().timer(which); }
    QString caption() { return form1().windowTitle(); }
    static QString programTitle() { return QString::fromUtf8(std::string(scale::kProgramTitle).c_str()); }
};

TEST_F(ScaleServerMode, StartsFromTheStoredOptionsCountsDownAndSendsAnInputFileToItsScale)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    const int port = test::listenOnWindowPort(sim);
    const fs::path scales = home.path() / "scales";
    const std::string input = "scales/shop1/Vygruzka1.txt";
    writeInput(input,
               "3; CAS_IP_or_COM; 127.0.0.1;\n3; CAS_V16; 1;\n3; CAS_Ethernet; 1;\n3; CAS_Port; " +
                   std::to_string(port) +
                   ";\n3; CAS_TimeOut; 500;\n1;7;107;;Товар 7;;;700;;;;;;;\n1;8;108;;Товар 8;;;800;;;;;;;\n");
    const std::string inputBytes = fileBytes(input);
    storeServerOptions(scales);

    holdTimers();
    start(true);
    // The first second after start-up starts the server and hides the program.
    EXPECT_FALSE(timer(MainTimer::ServerTick)->isActive());
    ASSERT_TRUE(tick(MainTimer::ServerStartStop));
    EXPECT_TRUE(timer(MainTimer::ServerTick)->isActive());
    EXPECT_FALSE(timer(MainTimer::ServerStartStop)->isActive());
    EXPECT_TRUE(form1().tray().TrayHidden());
    EXPECT_TRUE(tray().active());

    // Each second shows the time to the next check in the title and the tray.
    ASSERT_TRUE(tick(MainTimer::ServerTick));
    EXPECT_EQ(caption(), " 0:59 " + kServerCaption);
    EXPECT_EQ(tray().hint(), QStringLiteral(" 0:59  Сервер для весов CAS LP"));

    // While the options window shows, the count stands still and blinks.
    fProgParam().show();
    ASSERT_TRUE(tick(MainTimer::ServerTick));
    EXPECT_EQ(caption(), " -:- " + kServerCaption);
    ASSERT_TRUE(tick(MainTimer::ServerTick));
    EXPECT_EQ(caption(), " 0:59 " + kServerCaption);
    fProgParam().hide();
    ASSERT_TRUE(tick(MainTimer::ServerTick));
    EXPECT_EQ(caption(), " 0:58 " + kServerCaption);

    // The rest of the minute: its last second checks the folder, which
    // processes the file.
    for (int second = 3; second <= 60; ++second) {
        ASSERT_TRUE(exists(input)) << second;
        ASSERT_TRUE(tick(MainTimer::ServerTick)) << second;
    }
    EXPECT_FALSE(exists(input));
    const std::map<std::int32_t, std::int32_t> expected{{7, 700}, {8, 800}};
    std::map<std::int32_t, std::int32_t> onScale;
    sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (const auto& [plu, goods] : memory.goods)
            onScale[plu] = goods.price;
    });
    EXPECT_EQ(onScale, expected);
    const std::string database = fileBytes("scales/shop1/ScalesBD.dat");
    EXPECT_NE(database.find(platform::toCp1251("Товар 7")), std::string::npos);
    EXPECT_NE(database.find(platform::toCp1251("Товар 8")), std::string::npos);
    const std::string stamp = platform::formatDateTime("ddmmyyyy_hhnn_", clock.now());
    EXPECT_EQ(fileBytes("scales/shop1/Backup/" + stamp + "Vygruzka1.bkp"), inputBytes);
    const std::string month = platform::formatDateTime("mm_yyyy", clock.now());
    EXPECT_TRUE(exists("scales/shop1/Logs/SS_" + month + ".log"));
    EXPECT_TRUE(exists("scales/ScalesServer_" + month + ".log"));
    EXPECT_TRUE(exists("scales/shop1/CAS_Log.html"));
    // The next check comes a whole interval later.
    EXPECT_TRUE(timer(MainTimer::ServerTick)->isActive());

    // Closing is only hiding until it is allowed; then the server stops.
    EXPECT_FALSE(closeMain());
    form1().allowClose();
    EXPECT_TRUE(closeMain());
    EXPECT_FALSE(timer(MainTimer::ServerTick)->isActive());
    EXPECT_FALSE(timer(MainTimer::ServerStartStop)->isActive());
}

TEST_F(ScaleServerMode, SwitchedOffInTheOptionsItStopsOnceTheWindowCloses)
{
    fs::create_directories(home.path() / "scales");
    storeServerOptions(home.path() / "scales");
    holdTimers();
    start(true);
    ASSERT_TRUE(tick(MainTimer::ServerStartStop));
    ASSERT_TRUE(timer(MainTimer::ServerTick)->isActive());

    fProgParam().show();
    find<QCheckBox>(fProgParam(), "CB_ScalesServer")->click();
    // Neither a start nor a stop while the options window shows.
    ASSERT_TRUE(tick(MainTimer::ServerStartStop));
    ASSERT_TRUE(tick(MainTimer::ServerTick));
    EXPECT_TRUE(timer(MainTimer::ServerStartStop)->isActive());
    EXPECT_TRUE(timer(MainTimer::ServerTick)->isActive());
    fProgParam().hide();
    ASSERT_TRUE(tick(MainTimer::ServerStartStop));
    EXPECT_FALSE(timer(MainTimer::ServerTick)->isActive());
    EXPECT_FALSE(timer(MainTimer::ServerStartStop)->isActive());
    EXPECT_EQ(caption(), programTitle());
    // The program stays in the notification area.
    EXPECT_TRUE(form1().tray().TrayHidden());
}

TEST_F(ScaleServerMode, AStartWithoutItsScalesFolderSwitchesTheOptionOffForGood)
{
    storeServerOptions(home.path() / "missing");
    holdTimers();
    start(true);
    ASSERT_TRUE(tick(MainTimer::ServerStartStop));
    // Switching the option off asks for one more second, which applies it.
    ASSERT_TRUE(tick(MainTimer::ServerStartStop));
    EXPECT_FALSE(timer(MainTimer::ServerStartStop)->isActive());
    EXPECT_FALSE(timer(MainTimer::ServerTick)->isActive());
    const auto& asked = app::ProgramDialog::answeredRequests();
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(
        asked.back().text.startsWith(QStringLiteral("Работа программы как сервера весов не возможна!")));
    EXPECT_FALSE(find<QCheckBox>(fProgParam(), "CB_ScalesServer")->isChecked());
    EXPECT_NE(fileBytes("FormINI/F_ProgParam.INI").find("CB_ScalesServer_Checked=False"), std::string::npos);
    EXPECT_EQ(caption(), programTitle());
    EXPECT_FALSE(form1().tray().TrayHidden());
}

} // namespace
