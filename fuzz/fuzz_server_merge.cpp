// Any bytes merge as a scale server's input file, read from disk, into a
// small database without a crash or a hang, with the options the first byte
// picks; the merged database, written to its file once, reads back as the
// same records. The program folder is a temporary one, removed after each
// input.
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "exchange/server_merge/server_merge.h"
#include "harness/load_inputs.h"
#include "harness/no_real_link.h"
#include "platform/atomic_file.h"
#include "support/scale_harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace vendrok;

namespace {

void writeDatabase(test::ScaleHarness& h)
{
    if (!exchange::WriteTablesFile(h.ctx, h.connectionSettings.connection(),
                                   (h.dir / "ScalesBD.dat").string()))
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
    fuzz::setMergeOptions(h, mode);
    if (mode & 16)
        fuzz::fillDatabase(h.ctx);
    const std::string input = (h.dir / "in.txt").string();
    platform::writeFileAtomically(input, bytes);
    exchange::ServerMerge merge;
    exchange::LoadDataFile(h.ctx, input, exchange::kServerInputLoad, &merge);

    writeDatabase(h);
    test::ScaleHarness back;
    back.ctx.Link.setTransportMaker(fuzz::abortOnAnyLink());
    fuzz::copySettings(back, h);
    const auto reloaded =
        exchange::LoadDataFile(back.ctx, (h.dir / "ScalesBD.dat").string(), exchange::kServerDatabaseLoad);
    fuzz::checkReadsBack(h, h.ctx, back.ctx, reloaded);
    return 0;
}
