#include "scalesim/protocol_engine.h"

#include "scalesim/reply_builders.h"

namespace vendrok::scalesim {

namespace {

constexpr std::size_t kHeaderSize = 10; // letters, identifier, ",", length, ":"
constexpr std::size_t kTrailerSize = 3; // ":", checksum, carriage return
// A CL3000 record too long for one frame: the first frame carries this much
// data while its length field names the whole record, and the continuation's
// length field adds this to its own data.
constexpr std::size_t kSplitFirstData = 598;
constexpr std::size_t kSplitTextCarried = 450;

// CL5000J family: two letters, then a body (identifier, ",", 16-bit length,
// ":", data, ":") with its additive checksum and a carriage return. A frame
// that does not add up is answered negatively.
class Cl5000JEngine final : public ProtocolEngine {
public:
    void feed(std::string_view bytes, SimContext& context, std::vector<SimExchange>& out) override
    {
        buffer_.append(bytes);
        while (buffer_.size() >= kHeaderSize && takeFrame(context, out)) {
        }
        if (buffer_.size() > kMaxRequestBytes)
            buffer_.clear();
    }

    void reset() override { buffer_.clear(); }

private:
    static std::uint32_t u16At(const std::string& s, std::size_t i)
    {
        return static_cast<std::uint8_t>(s[i]) |
               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[i + 1])) << 8);
    }

    static std::size_t dataLength(std::string_view letters, std::size_t lengthField)
    {
        if (letters == "Wl")
            return lengthField >= kSplitTextCarried ? lengthField - kSplitTextCarried : 0;
        if (letters == "WL" && lengthField > kSplitFirstData)
            return kSplitFirstData;
        return lengthField;
    }

    bool takeFrame(SimContext& context, std::vector<SimExchange>& out)
    {
        if (buffer_[6] != ',' || buffer_[9] != ':') {
            // Out of step: drop one byte and look again.
            out.push_back({buffer_.substr(0, 1), std::nullopt});
            buffer_.erase(0, 1);
            return true;
        }
        CljRequest request;
        request.letters = buffer_.substr(0, 2);
        request.id = static_cast<std::uint32_t>(u16At(buffer_, 2) | (u16At(buffer_, 4) << 16));
        request.lengthField = static_cast<std::uint16_t>(u16At(buffer_, 7));
        const std::size_t length = dataLength(request.letters, request.lengthField);
        const std::size_t end = kHeaderSize + length + kTrailerSize;
        if (buffer_.size() < end)
            return false;
        std::string frame = buffer_.substr(0, end);
        buffer_.erase(0, end);
        request.data = frame.substr(kHeaderSize, length);
        const std::string_view body = std::string_view(frame).substr(2, end - 2 - 2);
        const bool sound = frame[end - 3] == ':' && frame[end - 1] == '\r' &&
                           static_cast<std::uint8_t>(frame[end - 2]) == cljSum(body);
        if (!sound) {
            out.push_back({std::move(frame), cljNegative(request.letters)});
            return true;
        }
        const auto found = context.handlers.cl5000j.find(request.letters);
        std::string reply = found == context.handlers.cl5000j.end() ? cljNegative(request.letters)
                                                                    : found->second(request, context.memory);
        out.push_back({std::move(frame), std::move(reply)});
        return true;
    }

    std::string buffer_;
};

} // namespace

std::unique_ptr<ProtocolEngine> makeCl5000JEngine()
{
    return std::make_unique<Cl5000JEngine>();
}

} // namespace vendrok::scalesim
