// The scale server's merge at full speed: any bytes merge as an input file
// into a small database held in memory, with the options the first byte
// picks, without a crash or a hang; the merged database, written once, reads
// back as the same records. No file or folder is touched.
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/server_merge/server_merge.h"
#include "harness/load_inputs.h"
#include "harness/memory_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace vendrok;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    fuzz::MemoryHarness h;
    fuzz::setMergeOptions(h.services, mode);
    if (mode & 16)
        fuzz::fillDatabase(h.ctx);
    exchange::ServerMerge merge;
    exchange::LoadDataFileContents(h.ctx, "in.txt", bytes, exchange::kServerInputLoad, &merge);
    if (h.log().size() > 400'000)
        std::abort();

    const std::string written = fuzz::tablesFileBytes(h.ctx);
    fuzz::MemoryHarness back;
    back.services.programOptions = h.services.programOptions;
    back.services.connectionParams = h.services.connectionParams;
    const auto reloaded =
        exchange::LoadDataFileContents(back.ctx, "ScalesBD.dat", written, exchange::kServerDatabaseLoad);
    fuzz::checkReadsBack(h.ctx, back.ctx, reloaded);
    return 0;
}
