// The scale-server mode of the whole program: the main window's two timers
// start the server from the stored options, count down in the title and the
// tray, and check the scales folder against a simulated scale.
#include "app_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include "exchange/server/server_texts.h"
#include "platform/code_page.h"
#include "platform/date_format.h"
#include "platform/text_utils.h"
#include "platform/unix_time.h"
#include "scale/context/program_identity.h"
#include "scale/context/scale_context.h"
#include "scale/records/goods_record.h"
#include "support/goods_sim_kit.h"
#include "support/sim_fixture.h"
#include "support/sim_port.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using namespace vendrok;
using scale::MainTimer;
namespace fs = std::filesystem;

const QString kServerCaption = QString::fromUtf8(platform::trim(exchange::kServerTitle).c_str());

// The goods an operator holds in memory, as an LP 1.6(II) write request
// carries them: the number, the item code a digit a byte from the lowest, the
// two name lines in OEM 866 and 28 bytes each, the price in hundredths;
// shelf life, tare, group and the rest left 0.
struct HeldGoods {
    std::int32_t plu;
    std::int32_t code;
    std::string name;
    std::int32_t price;

    scale::GoodsRecord record() const
    {
        scale::GoodsRecord r;
        r.PLU = plu;
        r.Code = code;
        r.Name = name;
        r.NameLine1 = name;
        r.Price = price;
        return r;
    }
    std::vector<std::string> writeFrames() const
    {
        std::string request = "\x82" + test::bytes({plu & 0xFF, 0, 0, 0});
        for (std::int32_t digits = code, i = 0; i < 6; ++i, digits /= 10)
            request += static_cast<char>(digits % 10);
        const std::string line = test::kit::oem(name);
        request += line + std::string(28 - line.size(), '\0') + std::string(28, '\0');
        request += test::bytes({price & 0xFF, (price >> 8) & 0xFF, 0, 0}) + std::string(13, '\0');
        // The scale's number goes first, as a frame of its own.
        return {test::bytes({1}), request};
    }
};

// The frames that write these goods, one after the other.
std::vector<std::string> writeFramesOf(const std::vector<HeldGoods>& held)
{
    std::vector<std::string> frames;
    for (const HeldGoods& goods : held)
        for (const std::string& frame : goods.writeFrames())
            frames.push_back(frame);
    return frames;
}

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

    // The operator's case: the server on over a scales folder whose one
    // input file brings PLU 9 at 9.00 for the simulated LP 1.6(II) scale,
    // the program brought back from the tray with the held goods in memory
    // and that scale chosen, and the server's count at its last second.
    void serverAtItsLastSecond(scalesim::Simulator& sim, const std::vector<HeldGoods>& held)
    {
        const int port = test::listenOnWindowPort(sim);
        writeInput(kInput,
                   "3; CAS_IP_or_COM; 127.0.0.1;\n3; CAS_V16; 1;\n3; CAS_Ethernet; 1;\n3; CAS_Port; " +
                       std::to_string(port) + ";\n3; CAS_TimeOut; 500;\n1;9;109;;Товар 9;;;900;;;;;;;\n");
        storeServerOptions(home.path() / "scales");

        holdTimers();
        start(true);
        program().services().setConnection(test::loopbackTcpScale(scale::ScaleModel::LP16, port, 1000));
        auto& records = program().context().Records;
        for (const HeldGoods& goods : held)
            records.goodsToChange().append(goods.record());
        records.settleGoods();

        ASSERT_TRUE(tick(MainTimer::ServerStartStop));
        ASSERT_TRUE(form1().tray().TrayHidden());
        form1().tray().RestoreFromTray();
        ASSERT_FALSE(form1().tray().TrayHidden());
        for (int second = 1; second <= 59; ++second)
            ASSERT_TRUE(tick(MainTimer::ServerTick)) << second;
        ASSERT_EQ(caption(), " 0:01 " + kServerCaption);
    }

    // The next second checks the folder: the input file goes to its scale,
    // after everything the scale had before.
    void theCheckComesNow(scalesim::Simulator& sim, const std::vector<HeldGoods>& held)
    {
        const std::vector<std::string> uploaded = writeFramesOf(held);
        ASSERT_TRUE(tick(MainTimer::ServerTick));
        EXPECT_FALSE(exists(kInput));
        const auto after = sim.frames().received();
        ASSERT_GT(after.size(), uploaded.size());
        EXPECT_EQ(std::vector<std::string>(after.begin(),
                                           after.begin() + static_cast<std::ptrdiff_t>(uploaded.size())),
                  uploaded);
        std::map<std::int32_t, std::int32_t> prices{{9, 900}};
        for (const HeldGoods& goods : held)
            prices[goods.plu] = goods.price;
        EXPECT_EQ(test::kit::pricesOnScale(sim), prices);
        EXPECT_NE(fileBytes("scales/shop1/ScalesBD.dat").find(platform::toCp1251("Товар 9")),
                  std::string::npos);
    }

    static constexpr const char* kInput = "scales/shop1/Vygruzka1.txt";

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

// The operator's case: the server on, the program brought back from the
// tray, and the goods uploaded from the menu while the server's minute runs
// out. The check falls due at the upload's first pumped wait: the count
// stands still there and the caption blinks, the upload sends exactly the
// goods it was asked for with their prices, and the check comes with the
// next second and does its work on a file of its own.
TEST_F(ScaleServerMode, ACheckThatFallsDueDuringAnUploadComesAfterIt)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    const std::vector<HeldGoods> held{
        {1, 101, "Хлеб", 4500}, {2, 102, "Молоко", 8990}, {3, 103, "Сыр", 12345}};
    serverAtItsLastSecond(sim, held);
    if (HasFatalFailure())
        return;

    // The server's last second comes at the upload's first pumped wait.
    std::vector<QString> captionsInUpload;
    std::vector<std::string> framesAtTick;
    QTimer lastSecond;
    lastSecond.setInterval(0);
    QObject::connect(&lastSecond, &QTimer::timeout, [&] {
        const scale::ScaleContext& ctx = program().context();
        if (ctx.BusyDepth == 0 || !ctx.Log.BulkTransferFlag)
            return;
        lastSecond.stop();
        framesAtTick = sim.frames().received();
        ASSERT_TRUE(tick(MainTimer::ServerTick));
        captionsInUpload.push_back(caption());
    });
    lastSecond.start();
    app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kYes);
    // The menu item, as a click on it runs it.
    QAction* upload = form1().findChild<QAction*>(QStringLiteral("N8"));
    ASSERT_NE(upload, nullptr);
    upload->trigger();
    EXPECT_EQ(app::ProgramDialog::answeredRequests().back().title, QStringLiteral("Вопрос"));

    ASSERT_EQ(captionsInUpload, (std::vector<QString>{" -:- " + kServerCaption}));
    EXPECT_TRUE(framesAtTick.empty());
    EXPECT_EQ(sim.frames().received(), writeFramesOf(held));
    EXPECT_TRUE(exists(kInput));
    EXPECT_EQ(test::kit::pricesOnScale(sim),
              (std::map<std::int32_t, std::int32_t>{{1, 4500}, {2, 8990}, {3, 12345}}));

    theCheckComesNow(sim, held);
}

// The same with the program's own question on screen when the server's
// last second comes: the operator reads the menu upload's "Вопрос", which
// counted the goods in memory. The count stands still and blinks while it
// shows; "Да", clicked, sends exactly those goods, and the check comes with
// the next second.
TEST_F(ScaleServerMode, ACheckThatFallsDueWhileTheUploadQuestionShowsComesAfterTheUpload)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    const std::vector<HeldGoods> held{{4, 104, "Чай", 15000}, {6, 106, "Кофе", 32050}};
    serverAtItsLastSecond(sim, held);
    if (HasFatalFailure())
        return;

    // No answer from the test's queue: the window itself shows.
    app::ProgramDialog::clearNextAnswers();
    QString title;
    QString text;
    QString captionInQuestion;
    std::vector<std::string> framesAtTick;
    bool answered = false;
    whenModal("vendrok::app::TF_Dialog", [&](QWidget& question) {
        title = question.windowTitle();
        text = find<QLabel>(question, "Label1")->text();
        framesAtTick = sim.frames().received();
        ASSERT_TRUE(tick(MainTimer::ServerTick));
        captionInQuestion = caption();
        EXPECT_TRUE(exists(kInput));
        QTest::mouseClick(find<QPushButton>(question, "BitBtn1"), Qt::LeftButton);
        answered = true;
    });
    // The menu item's keys on the main window, back from the tray with the
    // focus.
    QTest::keyClick(&form1(), Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    app::ProgramDialog::setDefaultAnswer(app::ScopedDialogAnswers::kEscape);
    ASSERT_TRUE(answered);

    EXPECT_TRUE(title.endsWith(QStringLiteral(" Вопрос"))) << title.toStdString();
    EXPECT_EQ(text,
              QStringLiteral("Выгрузить данные по товару в весы?\n\nимеются товары PLU в диапазоне от 4 до "
                             "6\nиз них с данными: 2 без данных: 1"));
    EXPECT_EQ(captionInQuestion, " -:- " + kServerCaption);
    EXPECT_TRUE(framesAtTick.empty());
    EXPECT_EQ(sim.frames().received(), writeFramesOf(held));
    EXPECT_EQ(test::kit::pricesOnScale(sim), (std::map<std::int32_t, std::int32_t>{{4, 15000}, {6, 32050}}));
    EXPECT_TRUE(exists(kInput));
    std::vector<std::int32_t> inMemory;
    for (const auto& record : program().context().Records.goods())
        inMemory.push_back(record.PLU);
    EXPECT_EQ(inMemory, (std::vector<std::int32_t>{4, 6}));

    theCheckComesNow(sim, held);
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
