#include "scale/commands/cmd_scale_status.h"

#include "platform/text_utils.h"
#include "platform/utf8.h"
#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/protocol/lp16_protocol.h"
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
    startResult(state.Result, Lp16Protocol::kStatusBytes);
    if (session.OpenLink(state.Result))
        return;
    logCommandLine(ctx, kName);
    const ProtocolGeneration generation = session.generation();
    const auto reply = session.protocol().exchangeStatus(session, state.Result);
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
