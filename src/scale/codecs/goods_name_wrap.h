#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::scale {

// What WrapGoodsName gives besides the two name lines.
struct TResultAlign {
    std::string JoinedName;     // the name on one line, formed from the two lines
    std::string Line1;          // first line as the mode forms it, padded to the line width
    std::string Line2;          // second line
    std::int32_t MarkerPos = 0; // position (from 1) of the first line marker; 0 when none

    friend bool operator==(const TResultAlign&, const TResultAlign&) = default;
};

// The alignment modes (GoodsRecord::Align); kMarkerTooFar is the mode the
// routine switches to itself when the marker stands too far to the right.
namespace NameAlign {
inline constexpr std::int32_t Centred = 0;
inline constexpr std::int32_t Left = 1;
inline constexpr std::int32_t AsTyped = 2;
inline constexpr std::int32_t MarkerTooFar = 3;
} // namespace NameAlign

struct NameWrapParams {
    int lineWidth = 28;                // W: nameLineWidth() of the model (model_traits.h)
    std::string_view lineMarker = "|"; // one character
};

// Splits a goods description into the scale's two name lines, at the line
// marker or by wrapping at the line width, and aligns them by the mode. The
// lines are written to line1 and line2 (the record's name lines, never longer
// than 40 characters: a width above 40 wraps them at 40, so that nothing is cut
// off them afterwards); the result's Line1 and Line2 are padded to the full
// width.
TResultAlign WrapGoodsName(std::string_view text, std::string& line1, std::string& line2, std::int32_t mode,
                           const NameWrapParams& params);

// The two lines alone, for callers that need nothing else.
void WrapGoodsNameLines(std::string_view text, std::string& line1, std::string& line2, std::int32_t mode,
                        const NameWrapParams& params);

// The line trimmed and centred to the width: a blank in front while its length
// is even, behind while it is odd.
std::string PadNameLine(std::string_view text, int width);

} // namespace vendrok::scale
