// Feeds arbitrary bytes to every decoder of the scale field codecs: none may
// read outside what it was given, crash or hang, whatever a scale sends.
#include "platform/code_page.h"
#include "scale/codecs/cl5000_field_reader.h"
#include "scale/codecs/cl5000_field_table.h"
#include "scale/codecs/cl5000_goods_codec.h"
#include "scale/codecs/cl5000j_goods_codec.h"
#include "scale/codecs/cl_message_text.h"
#include "scale/codecs/goods_name_wrap.h"
#include "scale/codecs/lp15_goods_codec.h"
#include "scale/codecs/lp16_goods_codec.h"
#include "scale/codecs/lp_name_lines.h"
#include "scale/codecs/scale_status_codec.h"
#include "scale/codecs/shelf_life.h"
#include "scale/wire/bcd_date_time.h"
#include "scale/wire/hex_text.h"
#include "scale/wire/wire_numbers.h"
#include "scale/wire/wire_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vendrok;
using scale::ByteView;

namespace {

// Whatever a decoder gives must go back through the encoders without harm.
void reencode(scale::GoodsRecord record)
{
    // Each encoder gets a copy of its own, so whatever one does to its record can't reach the
    // next: all start from what the decoder gave.
    auto a = record;
    scale::encodeLp15Goods(a);
    auto b = record;
    scale::encodeLp16Goods(b);
    auto c = record;
    scale::encodeCl5000Goods(c);
    for (auto model : {scale::ScaleModel::CL5000J, scale::ScaleModel::CL5000JR, scale::ScaleModel::CL3000}) {
        auto d = record;
        scale::encodeCl5000jGoods(d, model, nullptr);
    }
    scale::encodeLp15GoodsReply(record);
    scale::encodeLp16GoodsReply(record);
    scale::encodeCl5000GoodsReply(record);
}

// The offset may lie far beyond the data, and the readers must cope with that. Results are
// dropped, since only a crash, hang or stray read counts here.
void numbers(ByteView data, std::size_t at)
{
    scale::GetByte(data, at);
    scale::GetU16LE(data, at);
    scale::GetU24LE(data, at);
    scale::GetU32LE(data, at);
    scale::GetU16LEAt(data, at);
    scale::GetU32LEAt(data, at);
    scale::GetU16BE(data, at);
    scale::GetU32BE(data, at);
    scale::GetDigits3(data, at);
    scale::GetDigits6(data, at);
    scale::ParseBcdDateTime(data, at);
    scale::ParseShelfLife(data, at);
    // Nine characters are one hex digit more than 32 bits hold, so overlong numbers get tried as
    // well.
    scale::HexToInt(scale::asChars(scale::boundedSlice(data, at, 9)));
    // The status decoders take the whole data, whatever the offset.
    for (auto generation : {scale::ProtocolGeneration::LP15, scale::ProtocolGeneration::LP16,
                            scale::ProtocolGeneration::CL5000, scale::ProtocolGeneration::CL5000J})
        scale::decodeScaleStatus(generation, data);
}

void clFields(ByteView data)
{
    for (int slot = 0; slot <= 25; ++slot)
        scale::ClGetField(data, slot, slot == 0 ? "W" : "");
    scale::GoodsRecord record;
    if (scale::ParseClPLU(data, record))
        reencode(record);
    // The same bytes are tried as a write too, whether or not the reply parser took them.
    const auto written = scale::decodeCl5000GoodsWrite(data);
    if (written.ok())
        reencode(written.record);
}

void cl5000j(ByteView data, const scale::ScaleTextRules& rules)
{
    for (auto model : {scale::ScaleModel::CL5000J, scale::ScaleModel::CL5000JR, scale::ScaleModel::CL3000}) {
        auto decoded = scale::decodeCl5000jGoods(data, model, rules);
        // The input has no second reply, so the same bytes serve as the continuation. This comes
        // before the steps below, which then work on the joined result.
        if (decoded.continuationBytes > 0)
            scale::appendCl3000Continuation(decoded, data);
        // Runs even when the goods were refused, so leftover text is tried too.
        scale::messageFromGoodsText(decoded.messageText, 1, model);
        if (decoded.goods.ok())
            reencode(decoded.goods.record);
    }
    const auto stored = scale::decodeCl5000jGoodsData(data, rules);
    if (stored.ok())
        reencode(stored.record);
}

void lp(ByteView data, const scale::ScaleTextRules& rules)
{
    // Kept under a name because the two-step decoding below is measured against it.
    const auto whole = scale::decodeLp16Goods(data, rules);
    for (const auto& decoded :
         {scale::decodeLp15Goods(data, rules), whole, scale::decodeLp16GoodsFrame(data, rules)})
        if (decoded.ok())
            reencode(decoded.record);
    // A range read decodes a reply in two steps, the name after the rest:
    // the record must come out as one step makes it.
    auto inTwoSteps = scale::decodeLp16GoodsLeavingName(data);
    if (inTwoSteps.ok())
        scale::decodeLp16GoodsName(data, rules, inTwoSteps.record);
    // A refusal must match as well, with the same error. Records are compared only when the whole
    // decoding succeeded.
    if (inTwoSteps.ok() != whole.ok() || inTwoSteps.error != whole.error ||
        (whole.ok() && !(inTwoSteps.record == whole.record)))
        std::abort();
    scale::GoodsRecord names;
    scale::RebuildNameFromLines(data, 0, rules, names);
    // With an odd size the second part is the longer: 5 bytes split into 2 and 3.
    const std::size_t half = data.size() / 2;
    scale::NameJoinMode(data.first(half), data.subspan(half));
}

void texts(ByteView data, std::uint8_t selector)
{
    for (auto page : {platform::CodePage::Oem866, platform::CodePage::Windows1251})
        scale::readScaleText(data, page, ";");
    for (auto split : {scale::MessageSplit::Terminated, scale::MessageSplit::TerminatedSkipBlank,
                       scale::MessageSplit::LineFeed}) {
        scale::MessageRecord message;
        // The remainder gives 0 to 20.
        scale::splitMessageText(data, split, selector % 21, message);
    }
    // A name typed or loaded from a file, at any width and in any mode.
    const std::string name = platform::decode(platform::CodePage::Windows1251, scale::asChars(data));
    std::string line1;
    std::string line2;
    // Widths run from 10 to 250: selector 240 gives 250, and 241 starts again at 10.
    const int width = 10 + selector % 241;
    static constexpr std::string_view kMarkers[] = {"|", "/", " ", "\t", "¦"};
    // The mode is 0 to 4. The top three bits pick the marker, with 5 to 7 wrapping to the first
    // three: selector 200 gives width 210, mode 0 and "/".
    scale::WrapGoodsName(name, line1, line2, selector % 5, {width, kMarkers[(selector >> 5) % 5]});
}

} // namespace

// No byte picks a decoder: each accepted input goes through all five groups, and the selector only
// varies their settings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // Two bytes are the selector and the offset. An input of just those still runs, with empty
    // data.
    if (size < 2)
        return 0;
    const std::uint8_t selector = bytes[0];
    const std::size_t at = bytes[1];
    // A view, not a copy: it ends where the fuzzer's buffer ends, so AddressSanitizer can catch a
    // read past it.
    const ByteView data(bytes + 2, size - 2);
    const scale::ScaleTextRules rules{selector & 1 ? ";" : "\t", selector & 2 ? "|" : "#"};

    numbers(data, at);
    clFields(data);
    cl5000j(data, rules);
    lp(data, rules);
    texts(data, selector);
    return 0;
}
