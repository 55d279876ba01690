#pragma once

#include "scale/codecs/codec_result.h"
#include "scale/wire/wire_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::scale {

struct GoodsRecord;
class WireTextEncoder;

// Each LP name line is 28 bytes; beside a label logo its last four carry the
// logo (a zero byte, the logo kind, and two of the four logo characters).
inline constexpr std::size_t kLpNameLineBytes = 28;
inline constexpr std::size_t kLpLogoAt = 24;

// Rebuilds the record's Name, NameLine1, NameLine2, LabelImage, Align and Image
// from the two 28-byte name lines of an LP goods reply, which start at data
// offset d, in the OEM code page. With fewer than 56 data bytes the fields are
// left empty. Centred lines (Align 0) are formed again from the name,
// left-aligned at the model's width. The texts end at a zero byte and have
// their control characters and field separators blanked.
void RebuildNameFromLines(ByteView reply, std::size_t dataOffset, const ScaleTextRules& rules,
                          GoodsRecord& record);

// The alignment two name lines read from a scale had: 0 centred, 1
// left-aligned, 2 kept as they are.
std::int32_t NameJoinMode(ByteView line1, ByteView line2);

// LP 1.6(II) write: the two name lines of 28 bytes each, followed one by the
// other, with the logo bytes when the record has a logo.
Bytes Lp16NameLineBytes(const GoodsRecord& record, WireTextEncoder& encode);

// LP 1.5 write: each name line cut to 28 characters and padded with blanks.
Bytes Lp15NameLineBytes(const GoodsRecord& record, WireTextEncoder& encode);

} // namespace vendrok::scale
