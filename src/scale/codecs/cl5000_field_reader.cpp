#include "scale/codecs/cl5000_field_reader.h"

#include "scale/codecs/cl5000_field_table.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"

#include <algorithm>
#include <optional>
#include <string>

namespace vendrok::scale {
namespace {

// A status reply carries its weight as 6 or 8 hex digits; which one the reply's
// length tells.
constexpr std::size_t kShortStatusReply = 49;
constexpr std::size_t kLongStatusReply = 51;

// "F=" items: 8 characters of prefix, 2 hex digits of length, ":", the value.
constexpr std::size_t kItemLengthAt = 8;
constexpr std::size_t kItemValueAt = 11;
// "D=" item: 3 hex digits of length, ":", the text.
constexpr std::size_t kTextLengthAt = 2;
constexpr std::size_t kTextAt = 6;

constexpr std::string_view kNoDataMark = ".N=0000.";

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Where the walk goes from `at`: past the value of an "F=" or "D=" item that
// begins there, else one byte on. Nothing when that item's length is not all
// hex digits, its ":" is missing, or its value runs past the reply.
std::optional<std::size_t> stepFrom(std::string_view reply, std::size_t at)
{
    std::size_t lengthAt = 0;
    std::size_t valueAt = 0;
    if (reply.substr(at, 2) == "F=") {
        lengthAt = at + kItemLengthAt;
        valueAt = at + kItemValueAt;
    } else if (reply.substr(at, 2) == "D=") {
        lengthAt = at + kTextLengthAt;
        valueAt = at + kTextAt;
    } else {
        return at + 1;
    }
    if (reply.size() < valueAt || reply[valueAt - 1] != ':')
        return std::nullopt;
    const std::string_view digits = reply.substr(lengthAt, valueAt - 1 - lengthAt);
    if (!std::ranges::all_of(digits, isHexDigit))
        return std::nullopt;
    const auto length = static_cast<std::size_t>(HexToInt(digits));
    if (reply.size() - valueAt < length)
        return std::nullopt;
    return valueAt + length;
}

// The first place, walking from the start, where `search` begins outside the
// items' values; npos when there is none before the reply ends or the walk
// stops. An item that does not hold together is still found when it is the
// one searched for, and decoded as far as it goes.
std::size_t findOutsideValues(std::string_view reply, std::string_view search)
{
    std::size_t at = 0;
    while (at < reply.size()) {
        if (reply.substr(at).starts_with(search))
            return at;
        const auto next = stepFrom(reply, at);
        if (!next)
            break;
        at = *next;
    }
    return std::string_view::npos;
}

void readWeight(ByteView reply, std::size_t at, T_FieldCL5000& out)
{
    std::size_t digits = 0;
    if (reply.size() == kShortStatusReply)
        digits = 6;
    else if (reply.size() == kLongStatusReply)
        digits = 8;
    const ByteView text = boundedSlice(reply, at + 2, digits);
    out.Text.assign(text.begin(), text.end());
    out.Value = HexToInt(asChars(text));
    out.Found = 1;
}

void readItem(ByteView reply, std::size_t at, char type, T_FieldCL5000& out)
{
    if (reply.size() < at + kItemLengthAt + 2)
        return;
    const auto length = static_cast<std::size_t>(HexToInt(asChars(reply.subspan(at + kItemLengthAt, 2))));
    // The whole value must be there; an item may end the reply exactly.
    if (reply.size() < at + kItemValueAt + length)
        return;
    const ByteView value = reply.subspan(at + kItemValueAt, length);
    switch (type) {
    case 'L':
        out.Value = static_cast<std::int32_t>(LittleEndianValue(value));
        break;
    case 'W':
        out.Value =
            static_cast<std::int32_t>(LittleEndianValue(value.first(std::min<std::size_t>(length, 2))));
        break;
    case 'M':
        out.Value =
            static_cast<std::int32_t>(LittleEndianValue(value.first(std::min<std::size_t>(length, 1))));
        break;
    case 'S':
        out.Text.assign(value.begin(), value.end());
        break;
    default:
        return;
    }
    out.Found = 1;
}

void readMessageText(ByteView reply, std::size_t at, T_FieldCL5000& out)
{
    const ByteView digits = boundedSlice(reply, at + kTextLengthAt, 3);
    const auto length = HexToInt(asChars(digits));
    out.Value = length;
    if (length <= 0 || reply.size() < at + kTextAt + static_cast<std::size_t>(length))
        return;
    const ByteView text = reply.subspan(at + kTextAt, static_cast<std::size_t>(length));
    out.Text.assign(text.begin(), text.end());
    out.Found = 1;
}

} // namespace

T_FieldCL5000 ClGetField(ByteView reply, int slot, std::string_view key)
{
    T_FieldCL5000 out;
    const std::string search = slot == 0 ? std::string(key) : ClFieldPrefix(slot);
    if (search.empty())
        return out;
    const std::size_t at = findOutsideValues(asChars(reply), search);
    if (at == std::string_view::npos || at + 1 >= reply.size())
        return out;
    if (slot == 0) {
        if (search == "W")
            readWeight(reply, at, out);
    } else if (slot >= ClSlot::MessageText) {
        readMessageText(reply, at, out);
    } else {
        readItem(reply, at, BuildClFieldTable()[static_cast<std::size_t>(slot)].type, out);
    }
    return out;
}

bool ClReplyWalks(ByteView reply)
{
    const std::string_view chars = asChars(reply);
    std::size_t at = 0;
    while (at < chars.size()) {
        const auto next = stepFrom(chars, at);
        if (!next)
            return false;
        at = *next;
    }
    return true;
}

bool ClReplySaysNoData(ByteView reply)
{
    return findOutsideValues(asChars(reply), kNoDataMark) != std::string_view::npos;
}

} // namespace vendrok::scale
