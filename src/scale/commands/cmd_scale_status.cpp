#include "scale/commands/cmd_scale_status.h"

#include "platform/text_utils.h"
#include "platform/utf8.h"
#include "scale/codecs/cl_frames.h"
#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/records/goods_record.h"
#include "scale/records/record_text.h"
#include "scale/records/scale_state.h"
#include "scale/session/scale_session.h"

#include <optional>
#include <string>

namespace vendrok::scale {

namespace {

constexpr std::string_view kName = "Текущее состояние весов";
constexpr std::string_view kLp15NoName = "Не поддерживается в v.1.5";
constexpr std::size_t kNameChars = 80;

constexpr std::uint8_t kLp15Status = 0x06;
constexpr std::uint8_t kLp16Status = 0x89;
constexpr std::uint16_t kLp15StatusBytes = 12;
constexpr std::uint16_t kLp16StatusBytes = 15;

// The status reply of the generation; nothing when none came that counts.
std::optional<Bytes> exchangeStatus(ScaleSession& session, ProtocolGeneration generation, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    Bytes reply;
    bool ok = false;
    switch (generation) {
    case ProtocolGeneration::LP15:
        session.clearRxBuffer();
        result.Len = kLp15StatusBytes;
        reply = session.Exchange(Bytes{kLp15Status}, kLp15StatusBytes, true);
        ok = lp15Answered(ctx, reply);
        if (!ctx.CmdOK)
            session.CloseLink();
        break;
    case ProtocolGeneration::LP16:
        reply = session.Exchange(Bytes{kLp16Status}, kLp16StatusBytes, true);
        ok = lp16Acknowledged(ctx, reply);
        break;
    case ProtocolGeneration::CL5000:
        result.Len = 0;
        reply = session.Exchange(asBytes("R45F04,0001\n"), 0, true);
        ok = ctx.CmdOK != 0;
        break;
    case ProtocolGeneration::CL5000J:
        result.Len = 0;
        reply = session.Exchange(Cl5000jFrame("RN", {}), 0, true);
        ok = ctx.CmdOK && cl5000jAccepted(reply);
        break;
    }
    if (!ok)
        return std::nullopt;
    return reply;
}

// The selected PLU's name as the status shows it: LP 1.6(II) the full name;
// the CL5000J family the full name, or the first line, with the second line
// after " | ".
std::string selectedName(const GoodsRecord& goods, ProtocolGeneration generation)
{
    std::string name = platform::trim(goods.Name);
    if (generation == ProtocolGeneration::CL5000J) {
        if (name.empty())
            name = goods.NameLine1.str();
        const std::string line2 = platform::trim(goods.NameLine2);
        if (!line2.empty())
            name += " | " + line2;
        name.resize(platform::utf8Left(name, kNameChars).size());
    }
    return CollapseBlanks(platform::trim(name));
}

} // namespace

void CmdScaleStatus(ScaleSession& session, T_CAS_State& state)
{
    ScaleContext& ctx = session.context();
    BusyGuard busy(ctx);
    state = T_CAS_State{};
    startResult(state.Result, kLp16StatusBytes);
    if (session.OpenLink(state.Result))
        return;
    logCommandLine(ctx, kName);
    const ProtocolGeneration generation = session.generation();
    const auto reply = exchangeStatus(session, generation, state.Result);
    const DecodedStatus decoded = reply ? decodeScaleStatus(generation, *reply) : DecodedStatus{};
    if (!reply || !decoded.ok()) {
        failCommand(ctx, state.Result, command_text::kNoAnswer);
        return;
    }
    static_cast<ScaleStatusValues&>(state) = decoded.values;
    succeedCommand(ctx, state.Result);
    if (generation == ProtocolGeneration::LP15) {
        state.Code = -1;
        state.Name = kLp15NoName;
        return;
    }
    // Only these two name the selected PLU; none selected is nothing to read.
    if ((generation != ProtocolGeneration::LP16 && generation != ProtocolGeneration::CL5000J) ||
        state.PLU < 1)
        return;
    GoodsRecord goods;
    readPluFromScale(session, state.PLU, false, goods);
    if (goods.Result.Error != 0)
        return;
    state.Code = goods.Code;
    state.Name = selectedName(goods, generation);
}

} // namespace vendrok::scale
