#include "scale/commands/cmd_hot_keys.h"

#include "platform/text_utils.h"
#include "scale/codecs/settings_codec.h"
#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/link/link_texts.h"
#include "scale/protocol/scale_protocol.h"
#include "scale/records/goods_record.h"
#include "scale/records/record_text.h"
#include "scale/session/scale_session.h"
#include "scale/wire/wire_numbers.h"

#include <algorithm>
#include <functional>
#include <string>

namespace vendrok::scale {

namespace {

struct KeyLoop {
    std::string_view name;
    std::uint16_t len;
    Lp15Check check;
    std::function<Bytes(std::uint8_t key)> frameFor;
    // What an acknowledged reply brings for the key (nothing for the write).
    std::function<void(std::uint8_t key, ByteView reply)> onReply;
};

bool refused(ScaleSession& session, CmdResult& result)
{
    ScaleContext& ctx = session.context();
    if (session.protocol().takesCommand(true))
        return false;
    failCommand(ctx, result, command_text::kNotImplemented);
    return true;
}

// One exchange per key under one command: the gauge runs over the keys, the
// loop ends at the first key the scale does not acknowledge or at a stop
// request, and the last reply decides the outcome.
void runKeyLoop(ScaleSession& session, CmdResult& result, const KeyLoop& loop)
{
    ScaleContext& ctx = session.context();
    startResult(result, loop.len);
    BusyGuard busy(ctx);
    if (loop.check == Lp15Check::BeforeOpen && refused(session, result))
        return;
    if (session.OpenLink(result))
        return;
    if (loop.check == Lp15Check::AfterOpen && refused(session, result))
        return;
    logCommandLine(ctx, loop.name);
    AppServices& services = ctx.services;
    services.SetGaugeRange(1, static_cast<std::int32_t>(kHotKeyCount));
    services.setProgressLabel("1");
    services.setProgressLabelVisible(true);
    bool acknowledged = false;
    for (std::uint8_t key = 1; key <= kHotKeyCount; ++key) {
        services.setGaugePercentText(true);
        ShowProgress(ctx, key, session.model());
        services.setProgressLabel(std::to_string(key));
        const Bytes reply = session.Exchange(loop.frameFor(key), loop.len, true);
        acknowledged = lp16Acknowledged(ctx, reply);
        if (!acknowledged)
            break;
        if (loop.onReply)
            loop.onReply(key, reply);
        // 54 keys, each perhaps with a goods read, take a while: the stop
        // button ends the loop after the key in hand.
        if (ctx.AbortFlag && key < kHotKeyCount) {
            failCommand(ctx, result, link_text::kStopped);
            return;
        }
    }
    if (acknowledged)
        succeedCommand(ctx, result);
    else
        failCommand(ctx, result, command_text::kNoAnswer);
}

// The name a key shows: the goods name, or why it could not be read.
std::string keyName(ScaleSession& session, WriteMode mode, std::int32_t plu)
{
    GoodsRecord goods;
    CmdReadPLU(session, mode, plu, goods);
    if (goods.Result.Error != 0)
        return goods.Result.Msg.str();
    return platform::trim(CollapseBlanks(goods.Name));
}

} // namespace

void CmdReadHotKeys(ScaleSession& session, WriteMode mode, HotKeysRecord& result)
{
    ScaleContext& ctx = session.context();
    result = HotKeysRecord{};
    runKeyLoop(session, result.Result,
               {.name = "Считать номера товаров с горячих клавиш",
                .len = kHotKeyBytes,
                .check = Lp15Check::BeforeOpen,
                .frameFor =
                    [](std::uint8_t key) {
                        return Bytes{0x96, key};
                    },
                .onReply =
                    [&](std::uint8_t key, ByteView reply) {
                        HotKeyEntry& entry = result.Keys[key - 1u];
                        entry.PLU = static_cast<std::int32_t>(GetU32LE(reply, 0));
                        if (entry.PLU > 0) {
                            const std::uint8_t linkOk = ctx.CmdOK; // the goods read changes it
                            entry.Name = keyName(session, mode, entry.PLU);
                            ctx.CmdOK = linkOk;
                        }
                        if (ctx.services.isWindowShowing(AppWindow::HotKeys))
                            ctx.services.repaintHotKeysWindow();
                    }});
}

void CmdWriteHotKeys(ScaleSession& session, const std::array<HotKeyEntry, kHotKeyCount>& keys,
                     HotKeysRecord& result)
{
    const auto plus = [&] {
        std::array<std::uint32_t, kHotKeyCount> out{};
        std::transform(keys.begin(), keys.end(), out.begin(),
                       [](const HotKeyEntry& e) { return static_cast<std::uint32_t>(std::max(e.PLU, 0)); });
        return out;
    }(); // taken before result is cleared: keys may be its own
    result = HotKeysRecord{};
    runKeyLoop(session, result.Result,
               {.name = "Записать номера товаров на горячие клавиши",
                .len = 0,
                .check = Lp15Check::BeforeOpen,
                .frameFor =
                    [&](std::uint8_t key) {
                        Bytes frame{0x8B};
                        appendBytes(frame, U32LEBytes(plus[key - 1u]));
                        frame.push_back(key);
                        return frame;
                    },
                .onReply = {}});
}

} // namespace vendrok::scale
