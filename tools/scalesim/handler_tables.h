#pragma once

#include "scalesim/scale_memory.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vendrok::scalesim {

// The command handlers of the simulated scale, one dispatch table per
// generation. A handler gets the request as the framing delivered it and
// returns the whole reply (framing included; the reply builders help). Each
// area of commands adds its handlers from a file of its own, through
// installDefaultHandlers.

// LP 1.6(II): an opcode and its fixed payload.
struct Lp16Request {
    std::uint8_t opcode = 0;
    std::string payload;
};
using Lp16Handler = std::function<std::string(const Lp16Request&, ScaleMemory&)>;
struct Lp16Command {
    std::size_t payloadLength = 0;
    Lp16Handler handler;
};

// LP 1.5: after the wake-up byte and "w", an opcode starts a dialogue of fixed
// steps; each step takes a number of bytes and answers.
class Lp15Dialogue {
public:
    virtual ~Lp15Dialogue() = default;
    // Bytes the next step takes; 0 ends the dialogue.
    virtual std::size_t nextLength() const = 0;
    virtual std::string step(std::string_view input, ScaleMemory& memory) = 0;
};
struct Lp15Start {
    std::string reply;                  // the answer to the opcode
    std::unique_ptr<Lp15Dialogue> rest; // none: the dialogue ends here
};
using Lp15Handler = std::function<Lp15Start(ScaleMemory&)>;

// CL5000: a text command ended by a line feed, or a data frame (head, "L",
// hexadecimal length, ":", body, XOR byte). Dispatched on the first three
// characters ("R13", "W02").
struct ClRequest {
    std::string head; // the text before the line feed, or before the "L" of a data frame
    std::string body; // a data frame's body
    bool dataFrame = false;
};
using ClHandler = std::function<std::string(const ClRequest&, ScaleMemory&)>;

// CL5000J family: two letters, record identifier, length field, data.
struct CljRequest {
    std::string letters;
    std::uint32_t id = 0;
    std::uint16_t lengthField = 0;
    std::string data;
};
using CljHandler = std::function<std::string(const CljRequest&, ScaleMemory&)>;

struct HandlerTables {
    std::map<std::uint8_t, Lp15Handler> lp15;
    std::map<std::uint8_t, Lp16Command> lp16;
    std::map<std::string, ClHandler> cl5000;
    std::map<std::string, CljHandler> cl5000j;
};

// The handlers the simulated scale starts with.
void installDefaultHandlers(HandlerTables& tables);

} // namespace vendrok::scalesim
