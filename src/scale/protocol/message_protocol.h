#pragma once

#include <cstdint>
#include <string>

namespace vendrok::scale {

class ScaleSession;
struct CmdResult;
struct MessageCmdRecord;
struct MessageRecord;

// Where a generation's messages live and which message commands its scales
// take.
struct MessageRules {
    // The messages live in the program alone and reach the scale inside the
    // goods that name them: the commands never open the link for them.
    bool keptInProgram = false;
    // Whether the scale gives its messages, and deletes them.
    bool readable = true;
    bool deletable = true;
    // The reply length a read's result states.
    std::uint16_t readLen = 0;
};

// What sets one generation apart in the message commands: how a read, a
// write and a delete go on the wire, and its rules. Without state but its
// rules, like the protocol that owns it.
class MessageProtocol {
public:
    virtual ~MessageProtocol() = default;

    const MessageRules& rules() const { return rules_; }

    // On the open link, after the command line and the number's check; the
    // result's head says how it went. Never asked where the rules say the
    // scale has no such command.
    virtual void read(ScaleSession&, std::int32_t, MessageCmdRecord&) const {}
    // Writes message with its command line; empty on success, else the
    // failure text. Never asked where the messages are kept in the program.
    virtual std::string write(ScaleSession& session, const MessageRecord& message,
                              CmdResult& status) const = 0;
    // Deletes number (kAllNumbers: every message); whether the scale confirmed.
    virtual bool remove(ScaleSession&, std::int32_t) const { return false; }

protected:
    explicit MessageProtocol(const MessageRules& rules) : rules_(rules) {}

private:
    MessageRules rules_;
};

// The message write's command line.
void logMessageWrite(ScaleSession& session, std::int32_t number);

} // namespace vendrok::scale
