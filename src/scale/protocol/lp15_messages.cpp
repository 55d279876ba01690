/*
 * Writes one message to an LP 1.5 scale in three steps, the opcode, the number and the encoded
 * text, each waiting for its answer before the next goes out. The text is encoded once, ahead of
 * the attempts; the first lambda resets the status and the second runs the dialogue. The last
 * answer, together with refused and CmdOK, decides the outcome once the attempts are over.
 */
#include "scale/protocol/lp15_messages.h"

#include "scale/codecs/message_codec.h"
#include "scale/commands/command_skeleton.h"
#include "scale/commands/goods_texts.h"
#include "scale/commands/wire_notes.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/protocol/lp15_attempts.h"
#include "scale/records/message_record.h"
#include "scale/session/scale_session.h"
#include "scale/wire/wire_numbers.h"

namespace vendrok::scale {

namespace {

constexpr std::string_view kNoSuchMessage = "Ошибка, нет такого (%s) номера сообщения.";
constexpr std::uint8_t kWriteMessage = 0x00;

} // namespace

// The number is answered with two zero bytes when the scale has no such
// message.
std::string Lp15Messages::write(ScaleSession& session, const MessageRecord& message, CmdResult& status) const
{
    ScaleContext& ctx = session.context();
    startResult(status, 1);
    const EncodedFields text = encodeLpMessageText(message);
    Bytes last;
    bool refused = false;
    // Outlives the attempts, so the field notes are logged once at most while the command line may
    // be logged again.
    bool notesLogged = false;
    runLp15Attempts(
        session,
        [&] {
            logMessageWrite(session, message.Number);
            if (!notesLogged)
                logFieldNotes(ctx, text);
            notesLogged = true;
            status.Len = 1;
            status.Error = 1;
        },
        [&] {
            refused = false;
            last = session.Exchange(Bytes{kWriteMessage}, 1, true);
            if (!ctx.CmdOK)
                return true;
            // A zero byte is the scale's no to the opcode: nothing was written.
            if (last.size() == 1 && last[0] == 0) {
                // This answer is one byte long, the size that counts as success below, so only the
                // flag keeps it from passing for the text's answer.
                refused = true;
                return true;
            }
            // High byte first: message 300 goes as 01 2C.
            if (!session.SendFrame(U16BEBytes(static_cast<std::uint32_t>(message.Number))))
                return true;
            last = session.ReadReply(2);
            if (last.size() < 2 || (last[0] == 0 && last[1] == 0)) {
                if (last.size() == 2) {
                    status.Msg = withNumber(kNoSuchMessage, message.Number);
                    ctx.Log.LogLine(LogError, status.Msg);
                }
                return true;
            }
            if (session.SendFrame(text.bytes))
                last = session.ReadReply(1);
            return true;
        });
    // Two bytes here are still the number's answer, so the text was not answered.
    if (ctx.CmdOK && last.size() == 1 && !refused)
        return {};
    if (!ctx.CmdOK)
        session.CloseLink();
    return std::string(command_text::kNoAnswer);
}

} // namespace vendrok::scale
