/*
 * Runs status replies of four protocol generations through decodeScaleStatus and compares the
 * outcome and the values. Each row gives the generation, the raw reply and what must come out.
 * Good replies carry different numbers in their fields, so a wrong place or byte order shows.
 */
#include "scale/codecs/scale_status_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace s = vendrok::scale;
using s::Bytes;
using s::ProtocolGeneration;

// values is compared for failed replies too: those must give back default values, not a
// half-filled set.
struct StatusCase {
    const char* name;
    ProtocolGeneration generation;
    Bytes reply;
    bool ok;
    s::ScaleStatusValues values;
};

Bytes cl5000jStatus()
{
    Bytes reply(22, 0);
    reply[0] = 'G';
    reply[1] = 'N';
    // Four numbers of 4 bytes, low byte first, from byte 22 on: 0x2710 is 10000, then 100, 0x03E8
    // is 1000, and 7.
    for (std::uint8_t b : {0x10, 0x27, 0, 0, 0x64, 0, 0, 0, 0xE8, 0x03, 0, 0, 0x07, 0, 0, 0})
        reply.push_back(b);
    reply.push_back(':');
    reply.push_back(0);
    reply.push_back(13);
    return reply;
}

TEST(ScaleStatus, Table)
{
    // The number after "W=" is hexadecimal: 00012A is 0x12A, or 298. The same 49 bytes without it
    // are refused.
    const std::string weight = "W=00012A" + std::string(41, '.');
    const StatusCase cases[] = {
        {"LP 1.5",
         ProtocolGeneration::LP15,
         {0, 0, 0x03, 0xE8, 0, 0, 0, 0x64, 0, 0, 0x01, 0x86},
         true,
         {0, 0, 0, 0, 0, 0, 1000, 100, 390, 0}},
        {"LP 1.5 short", ProtocolGeneration::LP15, Bytes(11, 0), false, {}},
        {"LP 1.6 flags 0x81",
         ProtocolGeneration::LP16,
         {0xAA, 0x81, 0xE8, 0x03, 0x64, 0, 0, 0, 0x86, 0x01, 0, 0, 0x07, 0, 0, 0},
         true,
         {1, 0, 0, 0, 0, 1, 1000, 100, 390, 7}},
        {"LP 1.6 flags 0x6C",
         ProtocolGeneration::LP16,
         [] {
             // 0x6C sets bits 2, 3, 5 and 6, which are the second to fifth values; 0x81 in the row
             // before sets bits 0 and 7, the first and sixth.
             Bytes b(16, 0);
             b[0] = 0xAA;
             b[1] = 0x6C;
             return b;
         }(),
         true,
         {0, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
        {"LP 1.6 refusal", ProtocolGeneration::LP16, {0xEE}, false, {}},
        {"CL5000 weight",
         ProtocolGeneration::CL5000,
         Bytes(weight.begin(), weight.end()),
         true,
         {0, 0, 0, 0, 0, 0, 0x12A, 0, 0, 0}},
        {"CL5000 without weight", ProtocolGeneration::CL5000, Bytes(49, '.'), false, {}},
        {"CL5000J",
         ProtocolGeneration::CL5000J,
         cl5000jStatus(),
         true,
         {0, 0, 0, 0, 0, 0, 10000, 100, 1000, 7}},
        {"CL5000J one byte short", ProtocolGeneration::CL5000J, Bytes(37, 0), false, {}},
    };
    for (const auto& c : cases) {
        const auto decoded = s::decodeScaleStatus(c.generation, c.reply);
        EXPECT_EQ(decoded.ok(), c.ok) << c.name;
        EXPECT_EQ(decoded.values, c.values) << c.name;
    }
    // 38 is 22 + 16, the end of the last number, so the three closing bytes are not asked for.
    EXPECT_EQ(s::decodeScaleStatus(ProtocolGeneration::CL5000J, Bytes(37, 0)).error,
              "Ошибка! Ответ весов неполный: 37 байт из 38.");
}

} // namespace
