/*
 * Asks the scale for its state and, where the protocol says the reply names a selected PLU, reads
 * that item's code and name in a second step. The status is marked as succeeded before the goods
 * read, which reports into a record of its own, so a failure there cannot undo it. The value of
 * statusGoods() decides whether a fixed text, nothing, the name or the name with its second line
 * is shown.
 */
#include "scale/commands/cmd_scale_status.h"

#include "platform/text_utils.h"
#include "platform/utf8.h"
#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/protocol/lp16_protocol.h"
#include "scale/protocol/scale_protocol.h"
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

// The selected PLU's name as the status shows it: the full name, or (with
// the second line) the full name or the first line, then " | " and the second.
std::string selectedName(const GoodsRecord& goods, bool withLine2)
{
    std::string name = platform::trim(goods.Name);
    if (withLine2) {
        if (name.empty())
            name = goods.NameLine1.str();
        const std::string line2 = platform::trim(goods.NameLine2);
        if (!line2.empty())
            name += " | " + line2;
        // The cut comes after joining, so the separator counts too: a name of 70 characters and "
        // | " leave room for 7 of the second line. The limit is in characters while resize takes
        // bytes, hence the size of the shortened text.
        name.resize(platform::utf8Left(name, kNameChars).size());
    }
    // Trimmed again because the cut can fall right after a blank.
    return CollapseBlanks(platform::trim(name));
}

} // namespace

void CmdScaleStatus(ScaleSession& session, T_CAS_State& state)
{
    ScaleContext& ctx = session.context();
    // Spans both reads; readPluFromScale takes a BusyGuard of its own inside this one, so the
    // guards have to nest.
    BusyGuard busy(ctx);
    state = T_CAS_State{};
    startResult(state.Result, Lp16Protocol::kStatusBytes);
    if (session.OpenLink(state.Result))
        return;
    logCommandLine(ctx, kName);
    const ScaleProtocol& protocol = session.protocol();
    const auto reply = protocol.exchangeStatus(session, state.Result);
    const DecodedStatus decoded = reply ? decodeScaleStatus(session.generation(), *reply) : DecodedStatus{};
    if (!reply || !decoded.ok()) {
        failCommand(ctx, state.Result, command_text::kNoAnswer);
        return;
    }
    // Only the base part is assigned, so what T_CAS_State adds to it keeps its value.
    static_cast<ScaleStatusValues&>(state) = decoded.values;
    succeedCommand(ctx, state.Result);
    const ScaleProtocol::SelectedGoods shown = protocol.statusGoods();
    if (shown == ScaleProtocol::SelectedGoods::NotSupported) {
        state.Code = -1;
        state.Name = kLp15NoName;
        return;
    }
    // None selected is nothing to read.
    if (shown == ScaleProtocol::SelectedGoods::Nothing || state.PLU < 1)
        return;
    GoodsRecord goods;
    readPluFromScale(session, state.PLU, false, goods);
    if (goods.Result.Error != 0)
        return;
    state.Code = goods.Code;
    state.Name = selectedName(goods, shown == ScaleProtocol::SelectedGoods::NameAndLine2);
}

} // namespace vendrok::scale
