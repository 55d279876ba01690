/*
 * Converts between the two fixed-width name lines of an LP scale and the name, alignment and logo
 * fields of a record. Lines from a scale carry no alignment field, so reading infers it from the
 * padding: zeros, blanks at the end or blanks at the front. The LP 1.6(II) writer pads to match,
 * while the LP 1.5 writer pads with blanks whatever the alignment. Reading must find the logo
 * first, since its bytes would otherwise be judged and decoded as text.
 */
#include "scale/codecs/lp_name_lines.h"

#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "scale/codecs/goods_name_wrap.h"
#include "scale/models/model_traits.h"
#include "scale/records/goods_record.h"
#include "scale/wire/wire_text.h"

#include <algorithm>
#include <cstdlib>

namespace vendrok::scale {
namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::size_t kLogoKindAt = 25; // byte 26 of line A, counted from 1
// The four logo characters sit in the last two bytes of the lines, in the
// order line 2, line 1, line 2, line 1.
constexpr std::size_t kLogoCharsAt = 26;
constexpr std::size_t kLogoChars = 4;

std::string decodeOem(ByteView bytes)
{
    return platform::decode(platform::CodePage::Oem866, asChars(bytes));
}

// A zero byte decodes to U+0000 and no other character holds a zero byte: the
// zeros of a line become blanks just as well after the decoding.
void trailingZerosToBlanks(std::string& text)
{
    for (auto it = text.rbegin(); it != text.rend() && *it == '\0'; ++it)
        *it = ' ';
}

// Compares the blanks on both sides and allows a difference of 1, as an odd remainder cannot be
// split evenly: 5 blanks, 17 characters and 6 blanks fill 28 and count as centred. Zero bytes are
// not blanks and end the count. A line of 28 blanks gives 27 and 28, so an empty second line does
// not spoil a centred first one.
bool isCentred(ByteView line)
{
    std::size_t leading = 0;
    while (leading + 1 < line.size() && line[leading] == kBlank)
        ++leading;
    std::size_t trailing = 0;
    while (trailing < line.size() && line[line.size() - 1 - trailing] == kBlank)
        ++trailing;
    return std::abs(static_cast<long>(trailing) - static_cast<long>(leading)) <= 1;
}

} // namespace

std::int32_t NameJoinMode(ByteView line1, ByteView line2)
{
    std::int32_t mode = NameAlign::Centred;
    if (!line1.empty() && line1.back() != 0)
        mode = NameAlign::Left;
    if ((!line1.empty() && line1.front() == kBlank) || (!line2.empty() && line2.front() == kBlank)) {
        mode = NameAlign::AsTyped;
        if (isCentred(line1) && isCentred(line2))
            mode = NameAlign::Centred;
    }
    return mode;
}

void RebuildNameFromLines(ByteView reply, std::size_t dataOffset, const ScaleTextRules& rules,
                          GoodsRecord& record)
{
    // Reset before the length check, so that a reply too short for the lines leaves no earlier
    // name or logo in these fields.
    record.Image = 0;
    record.LabelImage.clear();
    record.Name.clear();
    record.Align = NameAlign::Centred;
    const ByteView lines = boundedSlice(reply, dataOffset + 1, 2 * kLpNameLineBytes);
    if (lines.size() < 2 * kLpNameLineBytes)
        return;
    const ByteView a = lines.first(kLpNameLineBytes);
    const ByteView b = lines.subspan(kLpNameLineBytes);

    std::size_t lineBytes = kLpNameLineBytes;
    std::string labelText;
    // Only line A is asked for the logo kind. Codes 1 and 2 lie below the blank, so an ordinary
    // character at this place is not taken for a logo.
    if (a[kLogoKindAt] == 1 || a[kLogoKindAt] == 2) {
        record.Image = a[kLogoKindAt];
        const std::array<std::uint8_t, kLogoChars> label = {b[kLogoCharsAt], a[kLogoCharsAt],
                                                            b[kLogoCharsAt + 1], a[kLogoCharsAt + 1]};
        labelText = decodeOem(label);
        // Cuts both lines to their first 24 bytes, so NameJoinMode looks at the last text byte and
        // not at a logo character.
        lineBytes = kLpLogoAt;
    }
    const ByteView line1 = a.first(lineBytes);
    const ByteView line2 = b.first(lineBytes);
    record.Align = NameJoinMode(line1, line2);

    std::string line1Text = decodeOem(line1);
    std::string line2Text = decodeOem(line2);
    std::string fullName = line1Text + line2Text;
    std::replace(fullName.begin(), fullName.end(), '\0', ' ');
    trailingZerosToBlanks(line1Text);
    trailingZerosToBlanks(line2Text);
    if (record.Align == NameAlign::Centred) {
        // Goes by the logo's characters and not by Image: a logo of four blanks is measured as no
        // label.
        const bool hasLabel = !platform::trimView(labelText).empty();
        const int width = nameLineWidth(ScaleModel::LP16, hasLabel, 0);
        // Left applies to the newly formed lines only; record.Align stays Centred.
        WrapGoodsNameLines(fullName, line1Text, line2Text, NameAlign::Left, {width, rules.lineMarker});
    }
    const auto sep = rules.fieldSeparator;
    std::string changed;
    record.Name = cleanScaleText(fullName, sep, changed);
    record.NameLine1 = cleanScaleText(line1Text, sep, changed);
    record.NameLine2 = cleanScaleText(line2Text, sep, changed);
    record.LabelImage = cleanScaleText(labelText, sep, changed);
}

Bytes Lp16NameLineBytes(const GoodsRecord& record, WireTextEncoder& encode)
{
    // Sized in full at once, because the two spans below point into it and growing it would leave
    // them dangling.
    Bytes out(2 * kLpNameLineBytes);
    const std::array<std::span<std::uint8_t>, 2> lines = {std::span(out).first(kLpNameLineBytes),
                                                          std::span(out).subspan(kLpNameLineBytes)};
    const std::array<std::string_view, 2> texts = {record.NameLine1, record.NameLine2};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ByteView text = encode.view(texts[i]);
        // Zeros after the trimmed text are what NameJoinMode later reads as Centred, and blanks
        // are what it reads as Left or AsTyped.
        if (record.Align == NameAlign::Centred)
            putFixedWidth(lines[i], trimWire(text), 0);
        else
            putFixedWidth(lines[i], text, kBlank);
    }
    // Must follow the text, as it overwrites the last four bytes of each line.
    if (record.Image > 0) {
        std::array<std::uint8_t, kLogoChars> label{};
        putFixedWidth(label, encode.view(record.LabelImage), kBlank);
        for (auto& line : lines) {
            line[kLpLogoAt] = 0;
            line[kLogoKindAt] = record.Image;
        }
        lines[1][kLogoCharsAt] = label[0];
        lines[0][kLogoCharsAt] = label[1];
        lines[1][kLogoCharsAt + 1] = label[2];
        lines[0][kLogoCharsAt + 1] = label[3];
    }
    return out;
}

Bytes Lp15NameLineBytes(const GoodsRecord& record, WireTextEncoder& encode)
{
    Bytes out = fixedWidth(encode(record.NameLine1), kLpNameLineBytes, kBlank);
    appendBytes(out, fixedWidth(encode(record.NameLine2), kLpNameLineBytes, kBlank));
    return out;
}

} // namespace vendrok::scale
