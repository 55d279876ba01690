#pragma once

#include "scale/protocol/scale_protocol.h"

namespace vendrok::scale {

// The generations whose link repeats a failed exchange itself: after a wait
// the link is closed and opened again, up to the repeat count of the
// parameters; a stop request ends the repeats.
class RepeatingProtocol : public ScaleProtocol {
public:
    std::string exchange(ScaleSession& session, ByteView frame, std::size_t n, bool addressed) const final;

protected:
    // One attempt on an open link; resendOnly asks for the next attempt to
    // go on the same link after a short wait.
    virtual std::string attempt(ScaleSession& session, ByteView frame, std::size_t n, bool addressed,
                                bool& resendOnly) const = 0;
    // The wait before the next attempt.
    virtual int repeatWaitMs() const = 0;
    // After the last attempt; stoppedEarly: a stop request ended the repeats.
    virtual void exchangeEnded(ScaleSession&, bool) const {}
};

} // namespace vendrok::scale
