// Feeds arbitrary bytes to the decoders of the message and settings replies:
// none may read outside what it was given, crash or hang, and what they give
// must go back through the encoders without harm.
#include "scale/codecs/cl5000_field_reader.h"
#include "scale/codecs/cl5000_field_table.h"
#include "scale/codecs/cl_message_text.h"
#include "scale/codecs/message_codec.h"
#include "scale/codecs/settings_codec.h"
#include "scale/records/ad_lines_record.h"
#include "scale/records/factory_settings_record.h"
#include "scale/records/sales_totals_record.h"
#include "scale/records/user_settings_record.h"

#include <cstddef>
#include <cstdint>

using namespace vendrok;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const scale::ByteView reply(data, size);

    scale::FactorySettingsRecord factory;
    scale::decodeFactorySettings(reply, factory);
    scale::UserSettingsRecord user;
    scale::decodeUserSettings(reply, user);
    scale::encodeUserSettings(user);
    scale::SalesTotalsRecord totals;
    scale::decodeSalesTotals(reply, totals);
    scale::AdLinesRecord lines;
    scale::decodeAdLines(reply, lines);
    scale::encodeAdLines(lines);
    scale::encodeShopName(lines);

    scale::MessageRecord lp;
    if (scale::classifyLp16MessageReply(reply, true) == scale::Lp16MessageReply::Message)
        scale::decodeLp16Message(reply, lp);
    scale::encodeLpMessageText(lp);
    scale::encodeCl5000MessageText(lp);

    scale::MessageRecord cl;
    const auto item = scale::ClGetField(reply, scale::ClSlot::MessageText);
    if (item.Found)
        scale::splitMessageText(item.Text, scale::MessageSplit::Terminated, 8, cl);
    scale::encodeLpMessageText(cl);
    const auto text = scale::encodeCl5000MessageText(cl);
    scale::cl5000MessageBody(text.bytes);
    return 0;
}
