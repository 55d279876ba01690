/*
 * Writes two text lines to the scale by the route its protocol calls for: as a shop name in a "WS"
 * frame, or as advertising lines behind opcode 0x94. The shop name route runs its own exchange and
 * looks for a fixed confirmation in the reply, while the other leaves the exchange and the status
 * to RunCommand. On both routes the lines are encoded before sending, and the encoder's notes are
 * logged after the command line.
 */
#include "scale/commands/cmd_write_ad_lines.h"

#include "scale/codecs/cl_frames.h"
#include "scale/codecs/settings_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/wire_notes.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/records/ad_lines_record.h"
#include "scale/session/scale_session.h"

#include <algorithm>
#include <array>

namespace vendrok::scale {

namespace {

// What a CL5000J-family scale answers a stored shop name with: "GS", record 1,
// ",", data length 4, ":", the data 01 00 00 00.
constexpr std::array<std::uint8_t, 14> kShopNameStored{0x47, 0x53, 0x01, 0x00, 0x00, 0x00, 0x2C,
                                                       0x04, 0x00, 0x3A, 0x01, 0x00, 0x00, 0x00};

bool contains(ByteView reply, ByteView part)
{
    // The pattern may stand anywhere in the reply. An empty reply never matches a pattern that has
    // bytes.
    return std::search(reply.begin(), reply.end(), part.begin(), part.end()) != reply.end();
}

void writeShopName(ScaleSession& session, const AdLinesRecord& lines, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    startResult(result, 0);
    BusyGuard busy(ctx);
    if (session.OpenLink(result))
        return;
    logCommandLine(ctx, "Запись названия магазина");
    const EncodedFields data = encodeShopName(lines);
    logFieldNotes(ctx, data);
    const Bytes reply = session.Exchange(Cl5000jFrame("WS", data.bytes), 0, true);
    // Silence and a reply without the confirmation end alike, as "no answer".
    if (!contains(reply, kShopNameStored)) {
        failCommand(ctx, result, command_text::kNoAnswer);
        return;
    }
    result.Msg = "\"" + lines.Line1.str() + "\", \"" + lines.Line2.str() + "\"";
    ctx.Log.LogLine(LogSuccess, result.Msg);
    result.Error = 0;
}

} // namespace

void CmdWriteShopNameAndAdLines(ScaleSession& session, const AdLinesRecord& lines, AdLinesRecord& result)
{
    ScaleContext& ctx = session.context();
    const AdLinesRecord copy = lines; // result may be lines
    result = AdLinesRecord{};
    if (session.protocol().storesShopName()) {
        writeShopName(session, copy, result.Result);
        return;
    }
    const EncodedFields payload = encodeAdLines(copy);
    Bytes frame{0x94};
    appendBytes(frame, payload.bytes);
    // The callback holds payload by reference, so payload must stay alive until RunCommand
    // returns.
    RunCommand(session, result.Result,
               {.name = "Запись строк рекламной информации",
                .frame = std::move(frame),
                .afterCommandLine = [&] { logFieldNotes(ctx, payload); }});
}

} // namespace vendrok::scale
