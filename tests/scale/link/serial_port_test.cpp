#include "scale/link/serial_port.h"

#include "support/sim_fixture.h"
#include "support/temp_dir.h"

#include "scale/context/scale_context.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using namespace vendrok;

TEST(SerialPortName, TypedNamesBecomeDevices)
{
    struct {
        const char* typed;
        const char* canonical;
        const char* device;
    } const cases[] = {
        {"1", "COM1", "/dev/ttyS0"},
        {" com2 ", "COM2", "/dev/ttyS1"},
        {"COM10", "COM10", "/dev/ttyS9"},
        {"255", "COM255", "/dev/ttyS254"},
        {"0", "0", ""},
        {"256", "256", ""},
        {"COM0", "COM0", ""},
        {"lpt1", "LPT1", ""},
        {"/dev/ttyUSB0", "/dev/ttyUSB0", "/dev/ttyUSB0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scale::canonicalPortName(c.typed), c.canonical) << c.typed;
        EXPECT_EQ(scale::serialDevicePath(c.canonical), c.device) << c.typed;
    }
}

// A name from a data file must never make the program write into a file.
TEST(SerialPort, OnlyATerminalDeviceOpens)
{
    test::TempDir dir;
    const auto file = dir / "COM1";
    std::ofstream(file).put('x');
    scale::SerialPort port;
    EXPECT_EQ(port.open(file.string(), 9600), ENOTTY);
    EXPECT_EQ(port.open((dir / "missing").string(), 9600), ENOENT);
    EXPECT_EQ(port.open(dir.path().string(), 9600), ENOTTY);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.sendAll("frame"));
    EXPECT_EQ(std::filesystem::file_size(file), 1u);
}

TEST(SerialPort, OpenLinkReportsAMissingPortByItsName)
{
    test::SimFixture f(scale::ScaleModel::LP16, test::SimFixture::Over::Pty);
    f.windows().connectionSettings.connectionParams.CAS_IP_or_COM = "0";
    scale::CmdResult status;
    EXPECT_TRUE(f.session().OpenLink(status));
    EXPECT_EQ(status.PortError, 1);
    EXPECT_EQ(status.Msg.str(), "СОМ-порт: \"0\" не найден.");
    EXPECT_EQ(f.logTexts(), (std::vector<std::string>{"СОМ-порт: \"0\" не найден."}));
}

TEST(SerialPort, EmptyNameNamesWhatIsMissing)
{
    test::SimFixture f(scale::ScaleModel::LP16, test::SimFixture::Over::Pty);
    f.windows().connectionSettings.connectionParams.CAS_IP_or_COM = "  ";
    scale::CmdResult status;
    EXPECT_TRUE(f.session().OpenLink(status));
    EXPECT_EQ(status.Msg.str(), "Ошибка! Не задан СОМ-порт весов.");
    f.windows().connectionSettings.connectionParams.Link = scale::LinkKind::Tcp;
    EXPECT_TRUE(f.session().OpenLink(status));
    EXPECT_EQ(status.Msg.str(), "Ошибка! Не задан IP весов.");
    f.windows().connectionSettings.connectionParams.Link = scale::LinkKind::None;
    EXPECT_TRUE(f.session().OpenLink(status));
    EXPECT_EQ(status.Msg.str(), "Ошибка! Не заданы параметры подключения к весам.");
}

TEST(SerialPort, OpenLogsTheScaleAndThePortAndKeepsAnOpenPort)
{
    test::SimFixture f(scale::ScaleModel::CL5000J, test::SimFixture::Over::Pty);
    ASSERT_TRUE(f.open());
    f.windows().connectionSettings.connectionParams.CAS_IP_or_COM =
        "COM7"; // an open port stays in use whatever its name
    ASSERT_TRUE(f.open());
    f.session().CloseLink();
    f.session().CloseLink(); // nothing open: nothing logged
    const std::string path = f.sim.ptyPath();
    EXPECT_EQ(f.logTexts(),
              (std::vector<std::string>{"используем весы: \"Весы №1\"", "открыт \"" + path + "\"",
                                        "СОМ порт \"" + path + "\" закрыт"}));
}

} // namespace

namespace {

// Frames go where the connection parameters point now, even when the link kind
// changed while a link was open.
TEST(SerialPort, ChangingTheLinkKindClosesTheOtherLink)
{
    test::SimFixture f(scale::ScaleModel::LP16, test::SimFixture::Over::Pty);
    scalesim::Simulator overTcp(scalesim::Generation::LP16);
    const int port = overTcp.listenTcp();
    ASSERT_TRUE(f.open());
    auto& params = f.windows().connectionSettings.connectionParams;
    params.Link = scale::LinkKind::Tcp;
    params.CAS_IP_or_COM = "127.0.0.1";
    params.CAS_Port = port;
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.logTexts().back(), "СОМ порт \"" + f.sim.ptyPath() + "\" закрыт");
    ASSERT_TRUE(f.session().SendFrame(test::frameOf("\x01")));
    EXPECT_TRUE(overTcp.frames().waitReceived(1, std::chrono::seconds(2)));
}

} // namespace

namespace {

// The other end hanging up (an adapter pulled out, the far end of a
// pseudo-terminal closed) lets the port go, whether a frame was going out or
// its answer was awaited; once the device is back, the next open opens it
// again instead of keeping the dead one.
TEST(SerialPort, AHangUpLetsThePortGoAndTheNextOpenOpensItAgain)
{
    for (const bool awaitingAnswer : {false, true}) {
        SCOPED_TRACE(awaitingAnswer ? "awaiting the answer" : "sending the frame");
        test::SimFixture f(scale::ScaleModel::LP16, test::SimFixture::Over::Pty);
        ASSERT_TRUE(f.open());
        if (awaitingAnswer) {
            ASSERT_TRUE(f.session().SendFrame(test::frameOf("\x01")));
            f.sim.stop();
            EXPECT_TRUE(f.session().ReadReply(1).empty());
        } else {
            f.sim.stop();
            EXPECT_FALSE(f.session().SendFrame(test::frameOf("\x01")));
        }
        EXPECT_EQ(f.ctx().CmdOK, 0);
        EXPECT_FALSE(f.ctx().Link.isOpen());
        EXPECT_EQ(f.logTexts().back(), "Ошибка ввода-вывода.");

        // The device is back (here under another name).
        f.sim.frames().clear();
        f.windows().connectionSettings.connectionParams.CAS_IP_or_COM = f.sim.openPty();
        ASSERT_TRUE(f.open());
        EXPECT_EQ(f.logTexts().back(), "открыт \"" + f.sim.ptyPath() + "\"");
        ASSERT_TRUE(f.session().SendFrame(test::frameOf("\x01")));
        EXPECT_TRUE(f.sim.frames().waitReceived(1, std::chrono::seconds(2)));
    }
}

} // namespace
