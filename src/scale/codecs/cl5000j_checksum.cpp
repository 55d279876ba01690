#include "scale/codecs/cl5000j_checksum.h"

#include <cstring>

namespace vendrok::scale {

// Only the sum's low byte counts, so eight bytes are added at a time, each in
// a byte lane of its own that wraps without carrying into its neighbour; the
// lanes are added at the end. A bulk upload sums one frame per record.
std::uint8_t AdditiveSum(ByteView body)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::uint64_t lanes = 0;
    std::size_t at = 0;
    for (; at + sizeof lanes <= body.size(); at += sizeof lanes) {
        std::uint64_t eight;
        std::memcpy(&eight, body.data() + at, sizeof eight);
        lanes = ((lanes & kLow7) + (eight & kLow7)) ^ ((lanes ^ eight) & kHigh);
    }
    std::uint32_t sum = 0;
    for (; at < body.size(); ++at)
        sum += body[at];
    for (std::size_t lane = 0; lane < sizeof lanes; ++lane)
        sum += static_cast<std::uint32_t>(lanes >> (8 * lane)) & 0xFFu;
    return static_cast<std::uint8_t>(sum);
}

Bytes AppendSum(ByteView body)
{
    Bytes out(body.begin(), body.end());
    out.push_back(AdditiveSum(body));
    return out;
}

} // namespace vendrok::scale
