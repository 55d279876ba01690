/*
 * Converts goods between the record and the fixed-offset binary layout of the CL5000J family,
 * together with the message text that follows the record. On the way out, the record is corrected,
 * checked and laid out, then layOutMessage fits the text to the model's traits and may move its
 * tail into a second frame. On the way in, decodeCl5000jGoods reads the record and the first text;
 * when it sets continuationBytes, appendCl3000Continuation adds the text of the next reply, and
 * messageFromGoodsText splits the whole into lines.
 */
#include "scale/codecs/cl5000j_goods_codec.h"

#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"
#include "scale/codecs/cl_goods_rules.h"
#include "scale/codecs/cl_message_text.h"
#include "scale/codecs/field_range.h"
#include "scale/codecs/shelf_life.h"
#include "scale/models/model_traits.h"
#include "scale/wire/wire_numbers.h"
#include "scale/wire/wire_text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace vendrok::scale {
namespace {

constexpr auto kFamily = ProtocolGeneration::CL5000J;

// Offsets in the goods record.
constexpr std::size_t kDepartmentAt = 0;
constexpr std::size_t kPluAt = 2;
constexpr std::size_t kTypeAt = 6;
constexpr std::size_t kLine1At = 7;
constexpr std::size_t kLine2At = 47;
constexpr std::size_t kLineBytes = 40;
// The fields from the type to the group lie back to back: 7 + 40 = 47, 47 + 40 = 87, 87 + 5 = 92.
constexpr std::size_t kLabelAt = 87;
constexpr std::size_t kLabelBytes = 5;
constexpr std::size_t kGroupAt = 92;
constexpr std::size_t kLogoNumberAt = 94;
// Bytes between the fields, such as 96 to 104, are not set by recordBytes and go out as zero.
constexpr std::size_t kCodeAt = 105;
constexpr std::size_t kPriceAt = 113;
constexpr std::size_t kTareAt = 121;
constexpr std::size_t kShelfLifeAt = 135;
constexpr std::size_t kMessageAt = 140;
// The record's fields end with the message number.
constexpr std::size_t kRecordFieldsBytes = kMessageAt + 2;

// The read reply: "GL", a 4-byte identifier, ",", the data length, ":", then
// the data: a 4-byte key, the goods record and the message text.
constexpr std::size_t kReplyLengthAt = 7;
// "GL" and the identifier take 6 bytes, the comma 1, the length 2, the colon 1 and the key 4,
// which makes 14.
constexpr std::size_t kReplyRecordAt = 14;
constexpr std::size_t kReplyTextAt = kReplyRecordAt + kCl5000jGoodsRecordBytes;
constexpr std::size_t kReadTextBytes = 300;
// The continuation reply carries its text after its header and key.
constexpr std::size_t kContinuationTextAt = 14;
// A reply ends with ":", its check byte and a carriage return.
constexpr std::size_t kReplyTrailerBytes = 3;

// A CL3000 record too long for one frame goes on in a second, which carries at
// most kContinuationMax bytes of it.
constexpr std::size_t kContinuationMax = 600;

constexpr std::uint8_t kLf = 10;
constexpr std::uint8_t kCr = 13;

// Guards the unsigned casts in recordBytes, so it has to run before them and after the correction.
bool fits(const GoodsRecord& r)
{
    return shelfLifeFits(r, kFamily) && allFit({{r.PLU, pluField(kFamily)},
                                                {r.Code, kU32Field},
                                                {r.GroupCode, kU16Field},
                                                {r.Price, kU32Field},
                                                {r.Tare, kU32Field},
                                                {r.MessageStr, kU16Field}});
}

// A label-logo text "##NN" names the scale's logo number NN (above 0).
std::optional<std::uint32_t> logoNumber(std::string_view label)
{
    if (label.substr(0, 2) != "##")
        return std::nullopt;
    const std::string_view digits = platform::utf8Mid(label, 2, 2);
    std::uint32_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops at the first character that is not a digit without reporting an error, so
    // "7x" would pass as 7 if the end were not compared. An empty text fails through ec.
    if (ec != std::errc{} || end != digits.data() + digits.size() || n == 0)
        return std::nullopt;
    return n;
}

// Pads to two digits so that logoNumber reads numbers up to 99 back: 7 gives "##07", 12 gives
// "##12".
std::string logoText(std::uint32_t number)
{
    return (number < 10 ? "##0" : "##") + std::to_string(number);
}

// Starts from a zeroed record of full size, so the fields can be put in any order and whatever is
// not written stays zero.
Bytes recordBytes(const GoodsRecord& r, WireTextEncoder& encode)
{
    Bytes out(kCl5000jGoodsRecordBytes, 0);
    PutU16LE(out, kDepartmentAt, static_cast<std::uint32_t>(r.Department));
    PutU32LE(out, kPluAt, static_cast<std::uint32_t>(r.PLU));
    PutByte(out, kTypeAt, r.TypeGoods);
    PutText(out, encode(r.NameLine1), kLine1At, kLineBytes);
    PutText(out, encode(r.NameLine2), kLine2At, kLineBytes);
    // A logo goes either as a number or as text, and the other field stays zero; decodeRecord
    // relies on this to tell the two apart.
    if (const auto logo = logoNumber(r.LabelImage))
        PutU16LE(out, kLogoNumberAt, *logo);
    else
        PutText(out, encode(r.LabelImage), kLabelAt, kLabelBytes);
    PutU16LE(out, kGroupAt, static_cast<std::uint32_t>(r.GroupCode));
    PutU32LE(out, kCodeAt, static_cast<std::uint32_t>(r.Code));
    PutU32LE(out, kPriceAt, static_cast<std::uint32_t>(r.Price));
    PutU32LE(out, kTareAt, static_cast<std::uint32_t>(r.Tare));
    PutU32LE(out, kShelfLifeAt, static_cast<std::uint32_t>(ClShelfLifeValue(r, kFamily)));
    PutU16LE(out, kMessageAt, static_cast<std::uint32_t>(r.MessageStr));
    return out;
}

// The text ends with a line feed after its last line, and blank last lines add more; all of them
// go, so "A" and two empty lines leave just "A".
void dropTrailingLineFeeds(Bytes& data)
{
    while (!data.empty() && data.back() == kLf)
        data.pop_back();
}

// True for an empty range as well. A space is 32 and counts as blank here.
bool onlyControlBytes(ByteView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b < 33; });
}

// Lays the message text out after the record the way the model takes it.
void layOutMessage(Cl5000jGoodsData& out, const ModelTraits& traits, std::int32_t key)
{
    // data already holds the record and the text behind it, so the limits below are counted from
    // the start of the record.
    Bytes& data = out.data.bytes;
    switch (traits.messageLayout) {
    case GoodsMessageLayout::Padded:
        // The size has to be compared before the resize, which cuts a long text and fills a short
        // one with zeros.
        out.messageCut = data.size() > kCl5000jGoodsRecordBytes + traits.goodsMessageBytes;
        data.resize(kCl5000jGoodsRecordBytes + traits.goodsMessageBytes, 0);
        break;
    case GoodsMessageLayout::Capped:
        dropTrailingLineFeeds(data);
        // The ending zero is part of the size that is checked, so a text that fills the whole
        // space counts as cut.
        data.push_back(0);
        if (data.size() > kCl5000jGoodsRecordBytes + traits.goodsMessageBytes) {
            data.resize(kCl5000jGoodsRecordBytes + traits.goodsMessageBytes);
            out.messageCut = true;
        }
        // After a cut the last byte is still text and gives way to the ending zero; otherwise it
        // is zero already.
        data.back() = 0;
        break;
    case GoodsMessageLayout::Split: {
        dropTrailingLineFeeds(data);
        data.push_back(0);
        const std::size_t firstFrame = kCl5000jGoodsRecordBytes + traits.goodsMessageBytes;
        Bytes rest;
        if (data.size() > firstFrame) {
            rest.assign(data.begin() + static_cast<std::ptrdiff_t>(firstFrame), data.end());
            data.resize(firstFrame);
        }
        // Ends the first frame with a zero even when the text was split in its middle.
        data.push_back(0);
        // With no tail, or one of nothing but blanks, no second frame is built and the length is
        // set after the switch.
        if (onlyControlBytes(rest))
            break;
        // Counts the record and the whole text but not the zero just added to the first frame: a
        // tail of 50 bytes gives firstFrame + 1 + 50 - 1.
        out.lengthField = static_cast<std::uint16_t>(data.size() + rest.size() - 1);
        appendBytes(out.continuation, U32LEBytes(static_cast<std::uint32_t>(key)));
        out.continuation.insert(out.continuation.end(), rest.begin(),
                                rest.begin() +
                                    static_cast<std::ptrdiff_t>(std::min(rest.size(), kContinuationMax)));
        // The tail carries its own ending zero, so one is missing only when the limit of 600 bytes
        // cut it off. The key and the zero bring the frame to at most 4 + 600 + 1 = 605 bytes.
        if (out.continuation.back() != 0)
            out.continuation.push_back(0);
        // The second frame's length counts on from the text the first carried.
        out.continuationLengthField =
            static_cast<std::uint16_t>(out.continuation.size() + traits.goodsMessageBytes);
        // Both length fields are set by now; going on to the end of the function would overwrite
        // the first with the size of one frame.
        return;
    }
    case GoodsMessageLayout::None:
        break;
    }
    out.lengthField = static_cast<std::uint16_t>(data.size());
}

// The check byte may have any value, so just the colon before it and the carriage return after it
// are tested. A reply without this ending comes back whole.
ByteView dataEnd(ByteView reply)
{
    const std::size_t n = reply.size();
    if (n >= kReplyTrailerBytes && reply[n - kReplyTrailerBytes] == ':' && reply[n - 1] == kCr)
        return reply.first(n - kReplyTrailerBytes);
    return reply;
}

// The caller must make sure that the fields up to the message number are there, since the type
// byte is indexed directly. The department is left unset.
GoodsRecord decodeRecord(ByteView record, const ScaleTextRules& rules)
{
    GoodsRecord r;
    const auto text = [&](std::size_t at, std::size_t width) {
        return readScaleText(boundedSlice(record, at, width), platform::CodePage::Windows1251,
                             rules.fieldSeparator);
    };
    // The "At" readers count positions from 1.
    r.PLU = static_cast<std::int32_t>(GetU32LEAt(record, kPluAt + 1));
    r.TypeGoods = record[kTypeAt];
    r.NameLine1 = text(kLine1At, kLineBytes);
    r.NameLine2 = text(kLine2At, kLineBytes);
    r.LabelImage = text(kLabelAt, kLabelBytes);
    const std::uint32_t logo = GetU16LEAt(record, kLogoNumberAt + 1);
    // A label text takes precedence; the number is used when the text is blank.
    if (logo > 0 && platform::trimView(r.LabelImage).empty())
        r.LabelImage = logoText(logo);
    r.Image = platform::trimView(r.LabelImage).empty() ? 0 : 1;
    r.GroupCode = static_cast<std::int32_t>(GetU16LEAt(record, kGroupAt + 1));
    r.Code = static_cast<std::int32_t>(GetU32LEAt(record, kCodeAt + 1));
    r.Price = static_cast<std::int32_t>(GetU32LEAt(record, kPriceAt + 1));
    r.Tare = static_cast<std::int32_t>(GetU32LEAt(record, kTareAt + 1));
    const ShelfLife life = ParseClShelfLife(GetU32LEAt(record, kShelfLifeAt + 1), kFamily);
    r.LifeDate = life.date;
    r.LifeDays = life.days;
    r.MessageStr = static_cast<std::int32_t>(GetU16LEAt(record, kMessageAt + 1));
    return r;
}

} // namespace

// The message is used only when its number is the one the record names. With another number or a
// null pointer the layout still runs, on a record without text. A record with no message number
// goes out alone.
Cl5000jGoodsData encodeCl5000jGoods(GoodsRecord& record, ScaleModel model, const MessageRecord* message)
{
    Cl5000jGoodsData out;
    correctClGoods(record, kFamily);
    if (!fits(record)) {
        out.data.error = kOutOfRangeText;
        return out;
    }
    const ModelTraits& traits = traitsOf(model);
    WireTextEncoder encode(platform::CodePage::Windows1251);
    Bytes& data = out.data.bytes;
    data = recordBytes(record, encode);
    if (record.MessageStr > 0) {
        if (message != nullptr && message->Number == record.MessageStr) {
            // Both the model's line count and the lines the message has bound the loop. A line
            // feed ends each line, also an empty one, so the line positions survive.
            for (std::size_t i = 0; i < std::min(traits.goodsMessageLines, message->S.size()); ++i) {
                appendBytes(data, encode(platform::trimRight(message->S[i])));
                data.push_back(kLf);
            }
        }
        // The key joins department and PLU in one number: department 2 and PLU 15 give 2000015.
        layOutMessage(out, traits, record.Department * 1000000 + record.PLU);
    } else {
        out.lengthField = static_cast<std::uint16_t>(data.size());
    }
    // Read last so that it covers the message lines as well as the record's texts.
    out.data.replaced = encode.replaced();
    return out;
}

DecodedCl5000jGoods decodeCl5000jGoods(ByteView reply, ScaleModel model, const ScaleTextRules& rules)
{
    DecodedCl5000jGoods out;
    // The fields need 14 + 142 = 156 bytes; this is what lets decodeRecord index without checks.
    if (reply.size() < kReplyRecordAt + kRecordFieldsBytes) {
        out.goods.error = shortReplyText(reply.size(), kReplyRecordAt + kRecordFieldsBytes);
        return out;
    }
    out.goods.record = decodeRecord(reply.subspan(kReplyRecordAt), rules);

    // The text is sliced from the data without the ending, otherwise the check byte and carriage
    // return could be taken for text.
    const ByteView data = dataEnd(reply);
    const auto length = static_cast<std::int64_t>(GetU16LEAt(reply, kReplyLengthAt + 1));
    ByteView text;
    const ModelTraits& traits = traitsOf(model);
    if (traits.messageLayout == GoodsMessageLayout::Split) {
        // Signed, because a length below the record size must give a negative number, not a huge
        // one.
        const std::int64_t n = length - static_cast<std::int64_t>(kCl5000jGoodsRecordBytes);
        if (n > 0) {
            text = TextBeforeMarker(boundedSlice(data, kReplyTextAt, static_cast<std::size_t>(n)));
            // The stated length covers both frames. More text than the first frame holds means a
            // second reply is due, and the full text length then bounds what is taken from it.
            if (static_cast<std::size_t>(n) > traits.goodsMessageBytes)
                out.continuationBytes = static_cast<std::size_t>(n);
        }
    } else {
        text = boundedSlice(data, kReplyTextAt, kReadTextBytes);
    }
    out.messageText.assign(text.begin(), text.end());
    return out;
}

// Call after decodeCl5000jGoods with the same decoded object, whose continuationBytes limits the
// slice and whose text is extended in place.
void appendCl3000Continuation(DecodedCl5000jGoods& decoded, ByteView reply)
{
    const ByteView more =
        TextBeforeMarker(boundedSlice(dataEnd(reply), kContinuationTextAt, decoded.continuationBytes));
    appendBytes(decoded.messageText, more);
}

MessageRecord messageFromGoodsText(ByteView text, std::int32_t number, ScaleModel model)
{
    const ModelTraits& traits = traitsOf(model);
    MessageRecord message;
    message.Number = number;
    // Follows the way layOutMessage wrote the text for the model, so the two have to change
    // together.
    const MessageSplit split = traits.messageLayout == GoodsMessageLayout::Capped
                                   ? MessageSplit::LineFeed
                                   : MessageSplit::TerminatedSkipBlank;
    splitMessageText(text, split, traits.goodsMessageLines, message);
    return message;
}

DecodedGoods decodeCl5000jGoodsData(ByteView data, const ScaleTextRules& rules)
{
    DecodedGoods out;
    if (data.size() < kCl5000jGoodsRecordBytes) {
        out.error = shortReplyText(data.size(), kCl5000jGoodsRecordBytes);
        return out;
    }
    out.record = decodeRecord(data, rules);
    // decodeRecord leaves the department out, so it is read here from the start of the record.
    out.record.Department = static_cast<std::int32_t>(GetU16LEAt(data, kDepartmentAt + 1));
    return out;
}

} // namespace vendrok::scale
