#include "scale/codecs/cl5000j_checksum.h"

#include <numeric>

namespace vendrok::scale {

std::uint8_t AdditiveSum(ByteView body)
{
    return static_cast<std::uint8_t>(std::accumulate(body.begin(), body.end(), 0u));
}

Bytes AppendSum(ByteView body)
{
    Bytes out(body.begin(), body.end());
    out.push_back(AdditiveSum(body));
    return out;
}

} // namespace vendrok::scale
