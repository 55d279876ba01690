// Any bytes load as a data file without a crash, a hang or an unbounded log,
// with every option and profile the first byte picks. A file the program has
// written once and reads back is written again byte for byte.
#include "exchange/data_loader/data_file_load.h"
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_loader/server_load_handler.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "platform/atomic_file.h"
#include "support/scale_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace vendrok;

// The scale server's part, doing nothing.
struct IdleServer : exchange::ServerLoadHandler {
    bool ParseServerCommandLine(exchange::DataFileLoad&) override { return true; }
    void MarkAllForUpload(exchange::DataFileLoad&) override {}
    void mergeGoods(exchange::DataFileLoad&) override {}
    void mergeMessages(exchange::DataFileLoad&) override {}
};

constexpr const char* kSeparators[] = {";", ",", "\t", "ж"};

void setOptions(test::ScaleHarness& h, std::uint8_t mode)
{
    auto& o = h.services.programOptions;
    o.Separator = kSeparators[mode & 3];
    o.CB_ScalesServer = (mode & 4) != 0;
    o.CB_NotBreak = (mode & 8) != 0;
    h.services.defaultAnswer = {true, scale::DialogResultCode::Yes};
}

// Loads the file into a fresh program and writes it back; the bytes written.
std::string rewrite(const std::string& input, std::uint8_t mode, const std::string& output)
{
    test::ScaleHarness h;
    setOptions(h, mode);
    if (!exchange::LoadDataFile(h.ctx, input, exchange::kServerDatabaseLoad).ok())
        std::abort();
    if (!exchange::WriteTablesFile(h.ctx, output))
        std::abort();
    return platform::readFile(output).value_or(std::string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    test::ScaleHarness h;
    setOptions(h, mode);
    const std::string input = (h.dir / "input.txt").string();
    platform::writeFileAtomically(input, bytes);
    IdleServer server;
    exchange::LoadProfile profile = (mode & 16) != 0   ? exchange::kServerInputLoad
                                    : (mode & 32) != 0 ? exchange::kAppendFileLoad
                                                       : exchange::kOpenFileLoad;
    exchange::LoadDataFile(h.ctx, input, profile, &server);
    // The log stays bounded whatever the file holds.
    if (std::filesystem::file_size(h.ctx.Log.LogFilePath()) > 400'000)
        std::abort();

    // What the program wrote once reads back and writes again unchanged.
    const std::string first = (h.dir / "first.txt").string();
    if (!exchange::WriteTablesFile(h.ctx, first))
        std::abort();
    const std::string second = rewrite(first, mode, (h.dir / "second.txt").string());
    const std::string third = rewrite((h.dir / "second.txt").string(), mode, (h.dir / "third.txt").string());
    if (second != third)
        std::abort();
    return 0;
}
