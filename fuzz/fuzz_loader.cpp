// Any bytes load as a data file from disk without a crash, a hang or an
// unbounded log, with every option and profile the first byte picks. What the
// load accepted, written to a file once, reads back as the same records. The
// program folder is a temporary one, removed after each input.
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "harness/load_inputs.h"
#include "harness/no_real_link.h"
#include "platform/atomic_file.h"
#include "support/scale_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

using namespace vendrok;

namespace {

void writeTables(test::ScaleHarness& h, const std::string& fileName)
{
    if (!exchange::WriteTablesFile(h.ctx, h.connectionSettings.connection(), fileName))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    test::ScaleHarness h;
    // A file may name a scale and send it advertising lines: none answers.
    h.ctx.Link.setTransportMaker(fuzz::noScaleLinks());
    fuzz::setLoadOptions(h, mode);
    const std::string input = (h.dir / "input.txt").string();
    platform::writeFileAtomically(input, bytes);
    fuzz::IdleServer server;
    exchange::LoadDataFile(h.ctx, input, fuzz::loadProfileOf(mode), &server);
    // The log stays bounded whatever the file holds.
    if (std::filesystem::file_size(h.ctx.Log.LogFilePath()) > 400'000)
        std::abort();

    const std::string first = (h.dir / "first.txt").string();
    writeTables(h, first);
    test::ScaleHarness back;
    back.ctx.Link.setTransportMaker(fuzz::abortOnAnyLink());
    fuzz::copySettings(back, h);
    const auto reloaded = exchange::LoadDataFile(back.ctx, first, exchange::kServerDatabaseLoad);
    fuzz::checkReadsBack(h, h.ctx, back.ctx, reloaded);
    return 0;
}
