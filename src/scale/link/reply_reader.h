#pragma once

#include "scale/models/scale_model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::scale {

// No reply is larger: a length header that announces more is garbage, and a
// peer that keeps sending is cut off there.
inline constexpr std::size_t kMaxReplyBytes = 64 * 1024;

// Decides when a reply of the LP 1.6(II), CL5000 or CL5000J-family framing is
// complete, from the bytes received so far. It does no I/O: the link feeds it
// what each read brought and stops reading when it says Done.
class ReplyReader {
public:
    enum class State { NeedMore, Done };

    // expectedData is N, the data bytes the command expects; only LP 1.6(II)
    // uses it. LP 1.5 replies are taken from the receive buffer (RxBuffer).
    ReplyReader(ProtocolGeneration framing, std::size_t expectedData);

    // Appends bytes and looks at the reply again.
    State add(std::string_view bytes);
    State state() const { return state_; }

    // Whether a finished read succeeded (CmdOK). False while reading.
    bool ok() const { return ok_; }

    // The reply so far; once a CL5000 data reply is complete, its body alone.
    const std::string& reply() const { return reply_; }
    std::string takeReply() { return std::move(reply_); }

    // How many bytes one serial read asks for.
    std::size_t readChunk() const;

    // Ends the read as failed (time-out, broken link).
    void giveUp();

private:
    void evaluateLp16();
    void evaluateCl5000();
    void evaluateCl5000J();
    void finish(bool ok);
    void takeClHeader();

    ProtocolGeneration framing_;
    std::size_t expectedData_;
    std::string reply_;
    State state_ = State::NeedMore;
    bool ok_ = false;
    // CL5000: the header was looked for (the reply passed 20 bytes), and
    // whether it was a real length header.
    bool headerTaken_ = false;
    bool lengthHeader_ = false;
    std::size_t expectedCount_ = 0;
};

} // namespace vendrok::scale
