#include "scalesim/protocol_engine.h"

#include "scalesim/reply_builders.h"

namespace vendrok::scalesim {

namespace {

constexpr unsigned char kFirstOpcode = 0x80;

// LP 1.6(II): an optional address byte (the scale number, below 0x80),
// answered with two bytes, then an opcode with its fixed payload. A scale
// addressed under another number stays silent for that frame. An unknown
// opcode is refused with 0xEE.
class Lp16Engine final : public ProtocolEngine {
public:
    void feed(std::string_view bytes, SimContext& context, std::vector<SimExchange>& out) override
    {
        buffer_.append(bytes);
        std::size_t used = 0;
        while (used < buffer_.size()) {
            const auto first = static_cast<unsigned char>(buffer_[used]);
            if (first < kFirstOpcode) {
                ++used;
                addressedElsewhere_ = first != context.scaleNumber;
                std::optional<std::string> reply;
                if (!addressedElsewhere_)
                    reply = std::string{static_cast<char>(first), kLp16Ack};
                out.push_back({std::string(1, static_cast<char>(first)), std::move(reply)});
                continue;
            }
            const auto found = context.handlers.lp16.find(first);
            if (found == context.handlers.lp16.end()) {
                // An opcode the scale does not know: it cannot tell where the
                // frame ends, so it refuses and forgets what came with it.
                std::optional<std::string> refusal;
                if (!addressedElsewhere_)
                    refusal = std::string(1, kLp16Refusal);
                out.push_back({buffer_.substr(used), std::move(refusal)});
                used = buffer_.size();
                addressedElsewhere_ = false;
                break;
            }
            const std::size_t payload = found->second.payloadLength;
            if (buffer_.size() - used < 1 + payload)
                break;
            Lp16Request request{first, buffer_.substr(used + 1, payload)};
            std::string frame = buffer_.substr(used, 1 + payload);
            used += 1 + payload;
            std::optional<std::string> reply;
            if (!addressedElsewhere_)
                reply = found->second.handler(request, context.memory);
            addressedElsewhere_ = false;
            out.push_back({std::move(frame), std::move(reply)});
        }
        buffer_.erase(0, used);
    }

    void reset() override
    {
        buffer_.clear();
        addressedElsewhere_ = false;
    }

private:
    std::string buffer_;
    bool addressedElsewhere_ = false;
};

} // namespace

std::unique_ptr<ProtocolEngine> makeLp16Engine()
{
    return std::make_unique<Lp16Engine>();
}

} // namespace vendrok::scalesim
