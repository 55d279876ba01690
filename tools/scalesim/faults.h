#pragma once

namespace vendrok::scalesim {

// How the simulated scale misbehaves. Replies are counted from the moment the
// faults are set; the fault touches replies number firstReply (0-based) and on,
// replyCount of them (-1: all).
struct Faults {
    enum class Kind {
        None,
        Silent,    // the reply is not sent
        Slow,      // the reply is sent after delayMs
        Garble,    // one byte of the reply is inverted
        HalfReply, // only the first half of the reply is sent
        Drop,      // the connection is closed instead of replying (TCP; silent on a pty)
        Hold,      // the reply is sent once the test releases it (Simulator::releaseHeld)
    };

    Kind kind = Kind::None;
    int firstReply = 0;
    int replyCount = -1;
    int delayMs = 200;
    // Garble: the byte to invert; negative counts from the end (-1 is the last).
    int garbleIndex = 0;

    bool touches(int replyIndex) const
    {
        return kind != Kind::None && replyIndex >= firstReply &&
               (replyCount < 0 || replyIndex < firstReply + replyCount);
    }
};

} // namespace vendrok::scalesim
