#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::scale {

// No reply is larger: a length header that announces more is garbage, and a
// peer that keeps sending is cut off there.
inline constexpr std::size_t kMaxReplyBytes = 64 * 1024;

// Decides when a framed reply is complete, from the bytes received so far;
// each framing says so in its own reader (the protocol objects hold them). It
// does no I/O: the link feeds it what each read brought and stops reading when
// it says Done.
class ReplyReader {
public:
    enum class State { NeedMore, Done };

    virtual ~ReplyReader() = default;
    ReplyReader(const ReplyReader&) = delete;
    ReplyReader& operator=(const ReplyReader&) = delete;

    // Appends bytes and looks at the reply again.
    State add(std::string_view bytes);
    State state() const { return state_; }

    // Whether a finished read succeeded (CmdOK). False while reading.
    bool ok() const { return ok_; }

    // The reply so far; once complete, what the framing hands on.
    const std::string& reply() const { return reply_; }
    std::string takeReply() { return std::move(reply_); }

    // How many bytes one serial read asks for.
    virtual std::size_t readChunk() const { return 500; }

    // Ends the read as failed (time-out, broken link).
    void giveUp();

    // A spare buffer (its content does not matter) the reply moves into when
    // it outgrows its own, instead of a new one; null for none. The link
    // lends the room of the replies before, so that a run of exchanges does
    // not allocate a reply each.
    void lendRoom(std::string* room) { room_ = room; }

protected:
    ReplyReader() = default;
    // Looks at reply_ after bytes came; calls finish once it is complete.
    virtual void evaluate() = 0;
    void finish(bool ok);
    bool finished() const { return state_ == State::Done; }

    std::string reply_;

private:
    State state_ = State::NeedMore;
    bool ok_ = false;
    std::string* room_ = nullptr;
};

} // namespace vendrok::scale
