// What a CL5000J-family scale answers, as bytes from anywhere, through the
// commands that judge it: a simulated scale over loopback TCP answers every
// frame with the input's bytes, and a goods read, write or deletion, a
// status, message, hot-key or settings command runs against it. First byte:
// the command (bits 0-2), and whether the bytes are wrapped in a frame that
// holds together (bit 3), so that the decoders behind the checks are reached.
// The frame checks and the LP acknowledgement byte are checked on their own:
// an accepted reply holds together and is no refusal; a frame built by the
// program holds together. Nothing may crash or hang.
#include "harness/memory_harness.h"
#include "scale/codecs/cl_frames.h"
#include "scale/commands/cmd_delete_plu.h"
#include "scale/commands/cmd_hot_keys.h"
#include "scale/commands/cmd_read_message.h"
#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/cmd_read_settings.h"
#include "scale/commands/cmd_scale_status.h"
#include "scale/commands/cmd_write_message.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/commands/command_skeleton.h"
#include "scale/log/log_sink.h"
#include "scale/records/hot_keys_record.h"
#include "scale/records/scale_state.h"
#include "scale/records/user_settings_record.h"
#include "scale/session/scale_session.h"
#include "support/sim_fixture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using namespace vendrok;

namespace {

test::SimFixture* fixture = nullptr;
// The answer to every frame; read by the scale's thread under its lock.
std::string answer;

void checkFrameRules(scale::ByteView reply)
{
    if (scale::cl5000jAccepted(reply) && (!scale::cl5000jReplySound(reply) || scale::cl5000jRefused(reply)))
        std::abort();
    const std::string_view letters = scale::asChars(reply.first(std::min<std::size_t>(reply.size(), 2)));
    if (letters.size() == 2 && !scale::cl5000jReplySound(scale::Cl5000jFrame(letters, reply.subspan(2))))
        std::abort();
    for (bool linkOk : {false, true}) {
        fixture->ctx().CmdOK = linkOk;
        const bool acknowledged = scale::lp16Acknowledged(fixture->ctx(), reply);
        if (acknowledged != (linkOk && !reply.empty() && reply[0] == scale::kLp16Ack))
            std::abort();
        if (scale::lp15Answered(fixture->ctx(), reply) != (linkOk && !reply.empty()))
            std::abort();
    }
}

void runCommand(scale::ScaleContext& ctx, int command)
{
    scale::ScaleSession session(ctx);
    switch (command) {
    case 0: {
        scale::GoodsRecord read;
        scale::CmdReadPLU(session, scale::WriteMode::ScaleAndMemory, 7, read);
        break;
    }
    case 1: {
        scale::GoodsRecord record;
        record.PLU = 7;
        record.Name = "Молоко";
        record.NameLine1 = "Молоко";
        record.Price = 8990;
        record.TypeGoods = 1;
        scale::GoodsRecord result;
        scale::CmdWritePLU(session, scale::WriteMode::ScaleAndMemory, record, result);
        break;
    }
    case 2: {
        scale::CmdResult result;
        scale::CmdDeletePLU(session, scale::WriteMode::ScaleAndMemory, 7, result);
        break;
    }
    case 3: {
        scale::T_CAS_State state;
        scale::CmdScaleStatus(session, state);
        break;
    }
    case 4: {
        scale::MessageCmdRecord read;
        scale::CmdReadMessage(session, scale::WriteMode::ScaleAndMemory, 3, read);
        break;
    }
    case 5: {
        scale::MessageCmdRecord message;
        message.Message.Number = 3;
        message.Message.S[0] = "Акция";
        scale::MessageCmdRecord result;
        scale::CmdWriteMessage(session, scale::WriteMode::ScaleAndMemory, message, result);
        break;
    }
    case 6: {
        scale::HotKeysRecord keys;
        scale::CmdReadHotKeys(session, scale::WriteMode::ScaleAndMemory, keys);
        break;
    }
    default: {
        scale::UserSettingsRecord settings;
        scale::CmdReadUserSettings(session, settings);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A short time-out: a reply that never ends waits it out.
    fixture = new test::SimFixture(scale::ScaleModel::CL5000J, test::SimFixture::Over::Tcp, 30);
    // Its program folder goes with it.
    std::atexit([] { delete fixture; });
    fixture->services().recordCalls = false;
    fixture->ctx().Log.setSink(std::make_unique<scale::MemoryLogSink>());
    fixture->sim.withState([](scalesim::HandlerTables& tables, scalesim::ScaleMemory&) {
        for (auto& [letters, handler] : tables.cl5000j)
            handler = [](const scalesim::CljRequest&, scalesim::ScaleMemory&) { return answer; };
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::uint8_t mode = data[0];
    const scale::ByteView reply(data + 1, size - 1);
    checkFrameRules(reply);

    std::string bytes(scale::asChars(reply));
    if (mode & 8) {
        const scale::Bytes frame = scale::Cl5000jFrame(bytes.substr(0, 2), scale::ByteView(reply).subspan(2));
        bytes.assign(scale::asChars(frame));
    }
    fixture->sim.withState([&](scalesim::HandlerTables&, scalesim::ScaleMemory&) { answer = bytes; });
    fixture->ctx().Log.sink()->remove();
    runCommand(fixture->ctx(), mode & 7);
    return 0;
}
