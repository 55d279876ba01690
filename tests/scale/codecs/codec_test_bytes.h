#pragma once

#include "scale/codecs/cl5000j_checksum.h"
#include "scale/wire/wire_bytes.h"
#include "scale/wire/wire_numbers.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace vendrok::test {

// Byte strings for the codec tests.
inline scale::Bytes rawBytes(std::string_view text)
{
    const auto v = scale::asBytes(text);
    return {v.begin(), v.end()};
}

inline scale::Bytes joinBytes(std::initializer_list<scale::Bytes> parts)
{
    scale::Bytes out;
    for (const auto& part : parts)
        scale::appendBytes(out, part);
    return out;
}

// A CL5000J-family "GL" read reply around the data a goods write sent: the
// identifier, the length field, the key, the data, and the frame's end.
inline scale::Bytes cl5000jReadReply(const scale::Bytes& data, std::uint16_t lengthField, std::int32_t key)
{
    scale::Bytes body{0, 0, 0, 0, ','};
    scale::appendBytes(body, scale::U16LEBytes(lengthField));
    body.push_back(':');
    scale::appendBytes(body, scale::U32LEBytes(static_cast<std::uint32_t>(key)));
    scale::appendBytes(body, data);
    body.push_back(':');
    scale::Bytes reply{'G', 'L'};
    scale::appendBytes(reply, scale::AppendSum(body));
    reply.push_back(13);
    return reply;
}

} // namespace vendrok::test
