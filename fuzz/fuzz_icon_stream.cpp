// Any bytes either split into icon-list entries or are refused as damaged;
// entries that were read are written back to the same prefix of the input.
#include "controls/tray/icon_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray stream(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto entries = vendrok::controls::readIconStream(stream);
    if (!entries)
        return 0;
    const QByteArray written = vendrok::controls::writeIconStream(*entries);
    const auto again = vendrok::controls::readIconStream(written);
    if (!again || *again != *entries)
        std::abort();
    return 0;
}
