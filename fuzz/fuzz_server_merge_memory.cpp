// The scale server's merge at full speed: any bytes merge as an input file
// into a small database held in memory, with the options the first byte
// picks, without a crash or a hang; the merged database, written once, reads
// back as the same records (those the merge left as they were read back once
// already, with the database). No file or folder is touched.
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
    h.countLogOnly();
    // A file may name a scale and send it advertising lines: none answers.
    h.refuseLinks();
    fuzz::setMergeOptions(h, mode);
    const fuzz::Database* database = (mode & 16) != 0 ? &fuzz::fillDatabase(h.ctx) : nullptr;
    exchange::ServerMerge merge;
    exchange::LoadDataFileContents(h.ctx, "in.txt", bytes, exchange::kServerInputLoad, &merge);
    if (h.logSize() > 400'000)
        std::abort();

    fuzz::checkRoundTrip(h, database);
    return 0;
}
