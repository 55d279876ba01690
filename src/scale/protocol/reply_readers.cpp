#include "scale/protocol/reply_readers.h"

#include "scale/wire/hex_text.h"

namespace vendrok::scale {

namespace {

constexpr unsigned char kLp16Refusal = 0xEE;
constexpr unsigned char kCr = 13;

// Positions counted from 1, where a CL5000 data reply carries its "L" and ":".
constexpr std::size_t kClLengthMarkFirst = 7, kClLengthMarkLast = 16;
constexpr std::size_t kClColonFirst = 12, kClColonLast = 20;
// The header is looked for once the reply holds more than this.
constexpr std::size_t kClHeaderAfter = 20;

} // namespace

void Lp16ReplyReader::evaluate()
{
    const std::size_t expected = expectedData_ + 1;
    if (reply_.empty())
        return;
    if (reply_.size() >= expected || static_cast<unsigned char>(reply_[0]) == kLp16Refusal)
        finish(reply_.size() == expected);
}

void Cl5000ReplyReader::takeHeader()
{
    headerTaken_ = true;
    std::int64_t bodyLength = 0;
    const std::size_t l = reply_.find('L');
    if (l != std::string::npos && l + 1 >= kClLengthMarkFirst && l + 1 <= kClLengthMarkLast) {
        const std::size_t colon = reply_.find(':');
        if (colon != std::string::npos && colon + 1 >= kClColonFirst && colon + 1 <= kClColonLast &&
            colon > l) {
            bodyLength = HexToInt(std::string_view(reply_).substr(l + 1, colon - l - 1));
            lengthHeader_ = true;
        }
    }
    if (bodyLength < 0 || static_cast<std::uint64_t>(bodyLength) + 1 > kMaxReplyBytes) {
        finish(false);
        return;
    }
    expectedCount_ = static_cast<std::size_t>(bodyLength) + 1;
    const std::size_t colon = reply_.find(':');
    if (colon != std::string::npos)
        reply_.erase(0, colon + 1);
}

void Cl5000ReplyReader::evaluate()
{
    if (!headerTaken_ && reply_.size() > kClHeaderAfter) {
        takeHeader();
        if (finished())
            return;
    }
    if (headerTaken_ && reply_.size() == expectedCount_) {
        unsigned char x = 0;
        for (std::size_t i = 0; i + 1 < reply_.size(); ++i)
            x ^= static_cast<unsigned char>(reply_[i]);
        const bool match = static_cast<unsigned char>(reply_.back()) == x;
        reply_.pop_back();
        finish(match);
        return;
    }
    if (lengthHeader_) {
        // Once the length is known only it ends the read: a body may well hold
        // ":E" or two line feeds. More bytes than announced is garbage.
        if (reply_.size() > expectedCount_)
            finish(false);
        return;
    }
    if (reply_.size() == 8 && reply_.find(":E") == 3) {
        finish(true);
        return;
    }
    if (reply_.size() > 5 && reply_.find("\n\n") == reply_.size() - 2)
        finish(true);
}

void Cl5000jReplyReader::evaluate()
{
    const std::size_t n = reply_.size();
    if (n > 5 && static_cast<unsigned char>(reply_[n - 1]) == kCr && reply_[n - 3] == ':')
        finish(true);
}

} // namespace vendrok::scale
