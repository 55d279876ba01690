// One check of the scales folder run by itself, with no window and no
// timer: what stands in its way, and a file's goods and message on the
// simulated scale field by field.

#include "server_fixture.h"

#include "exchange/server/server_check.h"
#include "scale/log/log_level.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;
using test::LoggedLine;
using test::ServerFixture;
namespace fs = std::filesystem;

// A missing folder or mask is logged and shown; the server goes on (it is
// not switched off) and the files stay.
TEST(ServerCheckDriver, AnObstacleIsLoggedAndShownAndNothingElseHappens)
{
    struct Case {
        const char* name;
        std::string folder; // relative to the harness folder; "" keeps the scales folder
        std::string mask;
        std::string reason; // with "<dir>" for the harness folder
    };
    const Case cases[] = {
        {"no folder", "gone", "Vygruzka*.txt", "Каталог \"<dir>/gone\" не найден!"},
        {"blank mask", "", " \t", "Маска файлов для загрузки данных весов не задана!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerFixture s;
        const auto in = s.input("A/Vygruzka1.txt", {"1;1;101;;Хлеб;;;100;"});
        if (!c.folder.empty())
            s.options().DE_ScalesDir = (s.harness.dir.path() / c.folder).string();
        s.options().SS_Mask = c.mask;
        std::string reason = c.reason;
        if (const auto at = reason.find("<dir>"); at != std::string::npos)
            reason.replace(at, 5, s.harness.dir.path().string());

        s.server.CheckScalesFolder();

        const std::string waiting = "Сервер Весов, ожидание следующей проверки каталога весов...";
        EXPECT_EQ(test::loggedLines(s.ctx()),
                  (std::vector<LoggedLine>{{scale::LogError, reason}, {scale::LogError, waiting}}));
        ASSERT_EQ(s.windows().prompts.dialogs.size(), 1u);
        EXPECT_EQ(s.windows().prompts.dialogs[0].title, "Внимание");
        EXPECT_EQ(s.windows().prompts.dialogs[0].text, waiting + "\n\r" + reason);
        EXPECT_EQ(s.windows().calls.countOf("switchOffScaleServer"), 0u);
        EXPECT_TRUE(fs::exists(in));
        EXPECT_TRUE(s.sim.frames().received().empty());
    }
}

TEST(ScalesFolderObstacle, FolderTrimmedAndMaskRequired)
{
    test::TempDir dir;
    scale::ProgramOptions options;
    options.DE_ScalesDir = "  " + dir.path().string() + " ";
    options.SS_Mask = "Vygruzka*.txt";
    EXPECT_EQ(exchange::scalesFolderObstacle(options), std::nullopt);
    options.SS_Mask = "";
    EXPECT_EQ(exchange::scalesFolderObstacle(options),
              std::optional<std::string>("Маска файлов для загрузки данных весов не задана!"));
    options.DE_ScalesDir = "";
    EXPECT_EQ(exchange::scalesFolderObstacle(options), std::optional<std::string>("Каталог \"\" не найден!"));
}

// The file's goods item and message reach the scale as the file gives them,
// goods before messages, and the database keeps them sent.
TEST(ServerCheckDriver, AFilesGoodsAndMessageReachTheScaleFieldByField)
{
    ServerFixture s;
    const auto in = s.input("A/Vygruzka1.txt", {"2;4;Хранить;в холоде;", "1;12;4012;;Сыр;;;34950;;;;;4;"});

    s.server.CheckScalesFolder();

    std::vector<std::string> arrivals;
    std::vector<std::string> messageLines;
    scalesim::SimGoods goods;
    s.sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        for (const scalesim::SimArrival& a : memory.arrivals)
            arrivals.push_back((a.kind == scalesim::SimArrival::Kind::Goods ? "goods " : "message ") +
                               std::to_string(a.number));
        if (memory.goods.contains(12))
            goods = memory.goods.at(12);
        if (memory.messages.contains(4))
            for (std::string line : memory.messages.at(4).lines) {
                while (!line.empty() && (line.back() == ' ' || line.back() == '\0'))
                    line.pop_back();
                messageLines.push_back(line);
            }
    });
    EXPECT_EQ(arrivals, (std::vector<std::string>{"goods 12", "message 4"}));
    EXPECT_EQ(goods.plu, 12);
    EXPECT_EQ(goods.code, 4012);
    EXPECT_EQ(goods.nameLine1.substr(0, goods.nameLine1.find_last_not_of(' ') + 1), "Сыр");
    EXPECT_EQ(goods.price, 34950);
    EXPECT_EQ(goods.messageNumber, 4);
    ASSERT_GE(messageLines.size(), 2u);
    EXPECT_EQ(messageLines[0], "Хранить");
    EXPECT_EQ(messageLines[1], "в холоде");

    EXPECT_FALSE(fs::exists(in));
    const auto db = s.database("A");
    ASSERT_EQ(db.goods.size(), 1u);
    EXPECT_EQ(db.goods.at(12).SS_Updated, 0);
    ASSERT_EQ(db.messages.size(), 1u);
    EXPECT_EQ(db.messages.at(4).SS_Updated, 0);
}

} // namespace
