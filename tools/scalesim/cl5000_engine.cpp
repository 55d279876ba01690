#include "scalesim/protocol_engine.h"

#include "scalesim/reply_builders.h"

#include <algorithm>

namespace vendrok::scalesim {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// CL5000: a text command ends with a line feed ("R13F01000064,00"); a data
// frame carries "L", its body length in hexadecimal, ":", the body and an XOR
// byte. A frame whose XOR byte is wrong is answered with the checksum error;
// an unknown command with an 8-byte error reply.
class Cl5000Engine final : public ProtocolEngine {
public:
    void feed(std::string_view bytes, SimContext& context, std::vector<SimExchange>& out) override
    {
        buffer_.append(bytes);
        while (!buffer_.empty() && takeFrame(context, out)) {
        }
        if (buffer_.size() > kMaxRequestBytes)
            buffer_.clear();
    }

    void reset() override { buffer_.clear(); }

private:
    // One frame off the front of the buffer; false when it is not complete yet.
    bool takeFrame(SimContext& context, std::vector<SimExchange>& out)
    {
        const std::size_t lf = buffer_.find('\n');
        const std::size_t l = buffer_.find('L');
        if (lf != std::string::npos && (l == std::string::npos || lf < l)) {
            ClRequest request{buffer_.substr(0, lf), {}, false};
            std::string frame = buffer_.substr(0, lf + 1);
            buffer_.erase(0, lf + 1);
            out.push_back({std::move(frame), answer(request, context)});
            return true;
        }
        if (l == std::string::npos)
            return false;
        std::size_t colon = l + 1;
        while (colon < buffer_.size() && isHexDigit(buffer_[colon]))
            ++colon;
        if (colon == buffer_.size())
            return false;
        if (buffer_[colon] != ':' || colon == l + 1 || colon - l - 1 > 8) {
            // Not a length header: garbage up to here is dropped unanswered.
            out.push_back({buffer_.substr(0, colon + 1), std::nullopt});
            buffer_.erase(0, colon + 1);
            return true;
        }
        const std::size_t length = std::stoul(buffer_.substr(l + 1, colon - l - 1), nullptr, 16);
        if (length > kMaxRequestBytes) {
            out.push_back({buffer_.substr(0, colon + 1), std::nullopt});
            buffer_.erase(0, colon + 1);
            return true;
        }
        const std::size_t end = colon + 1 + length + 1;
        if (buffer_.size() < end)
            return false;
        ClRequest request{buffer_.substr(0, l), buffer_.substr(colon + 1, length), true};
        const auto check = static_cast<std::uint8_t>(buffer_[end - 1]);
        std::string frame = buffer_.substr(0, end);
        buffer_.erase(0, end);
        if (check != clXor(request.body))
            out.push_back({std::move(frame), clChecksumErrorReply(request.head)});
        else
            out.push_back({std::move(frame), answer(request, context)});
        return true;
    }

    static std::string answer(const ClRequest& request, SimContext& context)
    {
        const std::string key = request.head.substr(0, 3);
        const auto found = context.handlers.cl5000.find(key);
        if (found == context.handlers.cl5000.end())
            return clErrorReply(key, "00");
        return found->second(request, context.memory);
    }

    std::string buffer_;
};

} // namespace

std::unique_ptr<ProtocolEngine> makeCl5000Engine()
{
    return std::make_unique<Cl5000Engine>();
}

} // namespace vendrok::scalesim
