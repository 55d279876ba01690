/*
 * Reads the live state of a scale out of a status reply, with one branch for each protocol
 * generation. The fixed layouts check the length before they read a field, while CL5000 looks its
 * weight up by name. On failure the error is set and the values stay 0, so callers have to look at
 * the error before they trust a zero weight.
 */
#include "scale/codecs/scale_status_codec.h"

#include "scale/codecs/cl5000_field_reader.h"
#include "scale/codecs/codec_result.h"
#include "scale/wire/wire_numbers.h"

namespace vendrok::scale {
namespace {

constexpr std::size_t kLp15Bytes = 12;
constexpr std::size_t kLp16Bytes = 1 + 15;
// The CL5000J-family reply: weight, unit price, total and PLU from offset 22.
constexpr std::size_t kCl5000jWeightAt = 22;
constexpr std::size_t kCl5000jBytes = kCl5000jWeightAt + 16;

// Keeps the 32 bits and reads them as signed, so 0xFFFFFFFB becomes -5.
std::int32_t signed32(std::uint32_t v)
{
    return static_cast<std::int32_t>(v);
}

} // namespace

DecodedStatus decodeScaleStatus(ProtocolGeneration generation, ByteView reply)
{
    DecodedStatus out;
    ScaleStatusValues& v = out.values;
    // Sets the error and also tells the branch whether it may read, so no field is taken from a
    // short reply.
    const auto needs = [&](std::size_t bytes) {
        if (reply.size() < bytes)
            out.error = shortReplyText(reply.size(), bytes);
        return reply.size() >= bytes;
    };
    switch (generation) {
    case ProtocolGeneration::LP15:
        if (needs(kLp15Bytes)) {
            v.Weight = signed32(GetU32BE(reply, 1));
            v.UnitPrice = signed32(GetU32BE(reply, 5));
            v.Total = signed32(GetU32BE(reply, 9));
        }
        break;
    case ProtocolGeneration::LP16:
        if (needs(kLp16Bytes)) {
            // One byte holds all six flags: 0x48 has bits 3 and 6 set, which gives ZeroWeight and
            // Stable.
            const auto flags = static_cast<std::uint8_t>(GetByte(reply, 0));
            v.Overload = BitSet(flags, 0);
            v.TareMode = BitSet(flags, 2);
            v.ZeroWeight = BitSet(flags, 3);
            v.DualRange = BitSet(flags, 5);
            v.Stable = BitSet(flags, 6);
            v.Negative = BitSet(flags, 7);
            // The weight has just two unsigned bytes here, 0 to 65535, so a weight below zero
            // shows in the Negative flag and not in this number.
            v.Weight = signed32(GetU16LE(reply, 1));
            v.UnitPrice = signed32(GetU32LE(reply, 3));
            v.Total = signed32(GetU32LE(reply, 7));
            v.PLU = signed32(GetU32LE(reply, 11));
        }
        break;
    case ProtocolGeneration::CL5000: {
        const T_FieldCL5000 weight = ClGetField(reply, 0, "W");
        if (weight.Found)
            v.Weight = weight.Value;
        else
            out.error = kGarbledReplyText;
        break;
    }
    case ProtocolGeneration::CL5000J:
        if (needs(kCl5000jBytes)) {
            // The positions count from 1, hence the + 1 on the offset: the weight takes bytes 23
            // to 26, and the PLU ends at byte 38, the length checked above.
            v.Weight = signed32(GetU32LEAt(reply, kCl5000jWeightAt + 1));
            v.UnitPrice = signed32(GetU32LEAt(reply, kCl5000jWeightAt + 5));
            v.Total = signed32(GetU32LEAt(reply, kCl5000jWeightAt + 9));
            v.PLU = signed32(GetU32LEAt(reply, kCl5000jWeightAt + 13));
        }
        break;
    }
    return out;
}

} // namespace vendrok::scale
