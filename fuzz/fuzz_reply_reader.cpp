// The reply readers take whatever a scale (or a line full of noise) sends, in
// pieces as the reads bring them. None may crash, read out of bounds, grow past
// its cap, or end a read without deciding.

#include "scale/link/reply_reader.h"
#include "scale/link/rx_buffer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using vendrok::scale::kMaxReplyBytes;
using vendrok::scale::ProtocolGeneration;
using vendrok::scale::ReplyReader;
using vendrok::scale::RxBuffer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // First byte: framing and expected length; second: how the bytes are cut
    // into reads.
    const auto framing = static_cast<ProtocolGeneration>(data[0] % 4);
    const std::size_t expected = data[0] >> 2;
    const std::size_t chunk = 1 + data[1] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    ReplyReader reader(framing, expected);
    RxBuffer buffer;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        const std::string_view piece = bytes.substr(at, chunk);
        reader.add(piece);
        buffer.append(piece);
        if (auto taken = buffer.take(expected); taken && taken->size() != expected)
            __builtin_trap();
    }
    reader.giveUp();
    if (reader.state() != ReplyReader::State::Done || reader.reply().size() > kMaxReplyBytes + chunk)
        __builtin_trap();
    if (framing == ProtocolGeneration::LP16 && reader.ok() && reader.reply().size() != expected + 1)
        __builtin_trap();
    return 0;
}
