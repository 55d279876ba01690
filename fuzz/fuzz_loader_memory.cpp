// The loader's line parsers at full speed: any bytes load as a data file held
// in memory, with every option and profile the first byte picks, without a
// crash, a hang or an unbounded log. What the load accepted, written once,
// reads back as the same records. No file or folder is touched.
#include "exchange/data_loader/data_file_loader.h"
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
    fuzz::setLoadOptions(h, mode);
    fuzz::IdleServer server;
    exchange::LoadDataFileContents(h.ctx, "input.txt", bytes, fuzz::loadProfileOf(mode), &server);
    // The log stays bounded whatever the file holds.
    if (h.logSize() > 400'000)
        std::abort();

    fuzz::checkRoundTrip(h);
    return 0;
}
