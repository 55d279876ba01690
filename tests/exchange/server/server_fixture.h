#pragma once

#include "exchange/server/server_check.h"
#include "loader_support.h"
#include "logged_lines.h"
#include "support/recording_pause.h"
#include "support/scale_harness.h"
#include "support/sim_fixture.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/unix_time.h"
#include "scalesim/scale_memory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vendrok::test {

namespace fs = std::filesystem;

// A goods line of an input file: the PLU, the item code 100 + PLU, the name
// "Товар <PLU>" and the price.
inline std::string goodsLine(std::int32_t plu, std::int32_t price)
{
    return "1;" + std::to_string(plu) + ";" + std::to_string(100 + plu) + ";;Товар " + std::to_string(plu) +
           ";;;" + std::to_string(price) + ";;;;;;;";
}

// A file's bytes, or "<missing>".
inline std::string bytesOf(const fs::path& path)
{
    return platform::readFile(path.string()).value_or("<missing>");
}

// The scale server over a temporary scales folder, with the simulated scale
// selected in the program (LP 1.6(II) over TCP) and the server's options on.
struct ServerFixture {
    ServerFixture() : scales(harness.dir / "scales")
    {
        fs::create_directory(scales);
        auto& o = windows().optionsSource.programOptions;
        o.CB_ScalesServer = true;
        o.DE_ScalesDir = scales.string();
        windows().connectionSettings.connectionParams =
            loopbackTcpScale(scale::ScaleModel::LP16, listenOnWindowPort(sim), 150);
        windows().status.connectionDescription = "выбранные весы";
        harness.ctx.Link.setPause(pause);
    }

    scale::ScaleContext& ctx() { return harness.ctx; }
    FakeWindows& windows() { return harness; }
    scale::ProgramOptions& options() { return harness.optionsSource.programOptions; }

    // The harness clock's moment, some minutes before or after it.
    static platform::DateTime now() { return platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0}); }
    static platform::DateTime minutes(double n) { return now() + n / (24.0 * 60.0); }

    static void setChangeTime(const fs::path& path, platform::DateTime local)
    {
        const std::int64_t seconds = platform::unixFromLocalDateTime(local);
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }

    // An input file (Windows-1251, CR LF), changed `changed` by the clock.
    fs::path input(const std::string& relative, const std::vector<std::string>& lines,
                   platform::DateTime changed = minutes(-10))
    {
        const fs::path path = scales / relative;
        fs::create_directories(path.parent_path());
        writeDataFile(path, lines);
        setChangeTime(path, changed);
        return path;
    }

    // The type-3 lines that send a folder's files to a simulated scale.
    static std::vector<std::string> linkLines(const scalesim::Simulator& sim)
    {
        return {"3; CAS_IP_or_COM; 127.0.0.1;",
                "3; CAS_V16; 1;",
                "3; CAS_Number; 1;",
                "3; CAS_Ethernet; 1;",
                "3; CAS_Port; " + std::to_string(sim.tcpPort()) + ";",
                "3; CAS_TimeOut; 150;",
                "3; CAS_Rep; 0;"};
    }

    // PLU -> price of what a simulated scale holds.
    static std::map<std::int32_t, std::int32_t> pricesOn(scalesim::Simulator& sim)
    {
        std::map<std::int32_t, std::int32_t> out;
        sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
            for (const auto& [plu, goods] : memory.goods)
                out[plu] = goods.price;
        });
        return out;
    }
    std::map<std::int32_t, std::int32_t> pricesOnScale() { return pricesOn(sim); }

    // A scale folder's database as a fresh load reads it.
    struct Database {
        exchange::LoadResult result;
        std::map<std::int32_t, scale::GoodsRecord> goods;
        std::map<std::int32_t, scale::MessageRecord> messages;
    };
    Database database(const std::string& folder)
    {
        ScaleHarness h;
        h.optionsSource.programOptions.CB_ScalesServer = true;
        Database db;
        db.result = exchange::LoadDataFile(h.ctx, (scales / folder / "ScalesBD.dat").string(),
                                           exchange::kServerDatabaseLoad);
        for (const auto& r : h.ctx.Records.goods())
            db.goods[r.PLU] = r;
        for (const auto& m : h.ctx.Records.messages())
            db.messages[m.Number] = m;
        return db;
    }

    // The lines of a text log, without their CR LF.
    static std::vector<std::string> textLog(const fs::path& path) { return dataFileLines(path); }

    std::vector<std::string> logTexts() const { return loggedTexts(harness.ctx); }
    bool logged(const std::string& text) const
    {
        const auto texts = logTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    RecordingPause pause; // before the context, which refers to it
    ScaleHarness harness;
    scalesim::Simulator sim{scalesim::Generation::LP16};
    fs::path scales;
    exchange::ServerCheck server{harness.ctx, harness.optionsSource, harness.prompts};
};

} // namespace vendrok::test
