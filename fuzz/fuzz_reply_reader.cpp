// The reply readers take whatever a scale (or a line full of noise) sends, in
// pieces as the reads bring them. None may crash, read out of bounds, grow past
// its cap, or end a read without deciding.

#include "scale/link/reply_reader.h"
#include "scale/link/rx_buffer.h"
#include "scale/models/scale_model.h"
#include "scale/protocol/reply_readers.h"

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

    // LP 1.5 reads through the receive buffer: its byte picks the LP 1.6(II)
    // reader, so that one gets two shares of the inputs.
    vendrok::scale::Lp16ReplyReader lp16(expected);
    vendrok::scale::Cl5000ReplyReader cl5000;
    vendrok::scale::Cl5000jReplyReader cl5000j;
    ReplyReader* const readers[] = {&lp16, &lp16, &cl5000, &cl5000j};
    ReplyReader& reader = *readers[static_cast<int>(framing)];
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
    const bool lp = framing == ProtocolGeneration::LP15 || framing == ProtocolGeneration::LP16;
    if (lp && reader.ok() && reader.reply().size() != expected + 1)
        __builtin_trap();
    return 0;
}
