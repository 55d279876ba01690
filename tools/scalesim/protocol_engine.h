#pragma once

#include "scalesim/generation.h"
#include "scalesim/handler_tables.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::scalesim {

struct SimContext {
    HandlerTables& handlers;
    ScaleMemory& memory;
    int scaleNumber;
};

// One frame the scale took in, and what it answers (nothing: it stays silent).
struct SimExchange {
    std::string request;
    std::optional<std::string> reply;
};

// The scale side of one generation's framing: takes bytes as they come, cuts
// them into request frames and answers each through the handler tables. It
// shares no code with the program's link, so neither can hide the other's
// mistake.
class ProtocolEngine {
public:
    virtual ~ProtocolEngine() = default;
    virtual void feed(std::string_view bytes, SimContext& context, std::vector<SimExchange>& out) = 0;
    // Forgets a half-received frame or dialogue (the line fell quiet).
    virtual void reset() = 0;
};

std::unique_ptr<ProtocolEngine> makeLp15Engine();
std::unique_ptr<ProtocolEngine> makeLp16Engine();
std::unique_ptr<ProtocolEngine> makeCl5000Engine();
std::unique_ptr<ProtocolEngine> makeCl5000JEngine();
std::unique_ptr<ProtocolEngine> makeEngine(Generation generation);

// A request buffer that never grows past this: garbage is dropped.
inline constexpr std::size_t kMaxRequestBytes = 70000;

} // namespace vendrok::scalesim
