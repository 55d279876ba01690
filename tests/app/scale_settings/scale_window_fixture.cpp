/*
 * Runs the program against a simulated scale and gives the tests ways to look at both ends.
 * startWith brings up the simulator and then the program connected to it. After that, tests
 * trigger actions by name and check the frames received, the scale's memory, the log file and the
 * dialogs answered.
 */
#include "scale_window_fixture.h"

#include "app/main_window/tform1.h"
#include "app/services/window_services.h"

#include "platform/code_page.h"
#include "scalesim/settings_handlers.h"
#include "support/sim_fixture.h"
#include "support/sim_port.h"

namespace vendrok::test {

ScaleWindowFixture::~ScaleWindowFixture()
{
    // Called in the destructor's body, while the sim member still exists.
    end();
}

void ScaleWindowFixture::startWith(scale::ScaleModel model, int timeOutMs)
{
    // The simulator comes first because its port goes into the connection, and start() comes
    // before program() is used.
    sim = std::make_unique<scalesim::Simulator>(simGeneration(model));
    const int port = listenOnWindowPort(*sim);
    start();
    program().services().setConnection(loopbackTcpScale(model, port, timeOutMs));
}

void ScaleWindowFixture::trigger(const char* action)
{
    QAction* found = form1().findChild<QAction*>(QString::fromLatin1(action));
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(found, nullptr) << action;
    found->trigger();
}

std::uint32_t ScaleWindowFixture::hotKeyOnScale(int key) const
{
    std::uint32_t plu = 0;
    sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
        // Each key takes four bytes, lowest first, and keys count from 1: key 2 is bytes 4 to 7,
        // and 12 0 0 0 there gives PLU 12.
        const std::string& block = scalesim::settingsBlock(memory, scalesim::sim_settings::kHotKeys);
        for (int b = 3; b >= 0; --b)
            plu = (plu << 8) | static_cast<unsigned char>(block[static_cast<std::size_t>(4 * (key - 1) + b)]);
    });
    return plu;
}

std::vector<int> ScaleWindowFixture::opcodesReceived() const
{
    std::vector<int> opcodes;
    // An LP 1.6(II) scale gets its number as a frame of its own first.
    for (const std::string& frame : sim->frames().received())
        if (!frame.empty() && frame != std::string(1, '\x01'))
            opcodes.push_back(static_cast<unsigned char>(frame[0]));
    return opcodes;
}

std::size_t ScaleWindowFixture::framesWithOpcode(int opcode) const
{
    const auto opcodes = opcodesReceived();
    return static_cast<std::size_t>(std::count(opcodes.begin(), opcodes.end(), opcode));
}

void ScaleWindowFixture::putGoods(std::int32_t plu, const std::string& line1, const std::string& line2)
{
    sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
        scalesim::SimGoods goods;
        goods.plu = plu;
        goods.nameLine1 = line1;
        goods.nameLine2 = line2;
        goods.price = 100;
        memory.goods[plu] = goods;
    });
}

std::string ScaleWindowFixture::logHtml() const
{
    return platform::fromCp1251(fileBytes("CAS_Log.html"));
}

bool ScaleWindowFixture::loggedRed(const std::string& text) const
{
    // The tags are part of the search, so a line that merely contains the text does not count.
    return logHtml().find("<FONT COLOR=Red><B>" + text + "</B></FONT>") != std::string::npos;
}

QString ScaleWindowFixture::lastDialogText() const
{
    const auto& asked = app::ProgramDialog::answeredRequests();
    // With no dialog yet the text is empty, so a comparison fails instead of reading past the
    // list.
    return asked.empty() ? QString() : asked.back().text;
}

std::size_t ScaleWindowFixture::dialogCount() const
{
    return app::ProgramDialog::answeredRequests().size();
}

} // namespace vendrok::test
