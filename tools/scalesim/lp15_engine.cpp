/*
 * Turns bytes that arrive in pieces of any size into request and reply pairs for the LP 1.5
 * framing. Input collects in a buffer; while a dialogue runs it gets the bytes of its next step,
 * otherwise single bytes are read as wake-up and then opcode. What is too short for a step stays
 * buffered for the next call. Handlers and scale memory come with the context, so the engine
 * itself keeps only framing state, which reset clears.
 */
#include "scalesim/protocol_engine.h"

namespace vendrok::scalesim {

namespace {

constexpr char kWakeUp = static_cast<char>(0xA5);
constexpr char kReady = 'w';

// LP 1.5: the wake-up byte 0xA5 is answered "w"; the next byte is an opcode
// that starts a dialogue of fixed steps. An unknown opcode is answered with a
// zero byte, which ends the program's attempt.
class Lp15Engine final : public ProtocolEngine {
public:
    void feed(std::string_view bytes, SimContext& context, std::vector<SimExchange>& out) override
    {
        buffer_.append(bytes);
        std::size_t used = 0;
        while (used < buffer_.size()) {
            if (dialogue_) {
                const std::size_t need = dialogue_->nextLength();
                // A step runs only on its full length: if it takes 72 bytes and 40 are there, the
                // 40 wait for a later feed.
                if (buffer_.size() - used < need)
                    break;
                std::string input = buffer_.substr(used, need);
                used += need;
                std::string reply = dialogue_->step(input, context.memory);
                out.push_back({std::move(input), std::move(reply)});
                if (dialogue_->nextLength() == 0)
                    dialogue_.reset();
                continue;
            }
            const char byte = buffer_[used++];
            if (!awake_) {
                if (byte == kWakeUp) {
                    awake_ = true;
                    out.push_back({std::string(1, byte), std::string(1, kReady)});
                } else {
                    out.push_back({std::string(1, byte), std::nullopt});
                }
                continue;
            }
            // The flag drops before the lookup, so each opcode needs a wake-up of its own, even
            // after an unknown one.
            awake_ = false;
            const auto opcode = static_cast<std::uint8_t>(byte);
            const auto found = context.handlers.lp15.find(opcode);
            if (found == context.handlers.lp15.end()) {
                out.push_back({std::string(1, byte), std::string(1, '\0')});
                continue;
            }
            Lp15Start start = found->second(context.memory);
            out.push_back({std::string(1, byte), std::move(start.reply)});
            // A dialogue that takes no bytes is not kept, as the branch above would run its step
            // on empty input.
            if (start.rest && start.rest->nextLength() > 0)
                dialogue_ = std::move(start.rest);
        }
        buffer_.erase(0, used);
    }

    void reset() override
    {
        buffer_.clear();
        awake_ = false;
        dialogue_.reset();
    }

private:
    std::string buffer_;
    bool awake_ = false;
    std::unique_ptr<Lp15Dialogue> dialogue_;
};

} // namespace

std::unique_ptr<ProtocolEngine> makeLp15Engine()
{
    return std::make_unique<Lp15Engine>();
}

} // namespace vendrok::scalesim
