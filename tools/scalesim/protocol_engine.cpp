/*
 * Picks the engine that speaks a generation's framing; a value outside the four cases gets the LP
 * 1.6 engine.
 */
#include "scalesim/protocol_engine.h"

namespace vendrok::scalesim {

std::unique_ptr<ProtocolEngine> makeEngine(Generation generation)
{
    switch (generation) {
    case Generation::LP15:
        return makeLp15Engine();
    case Generation::LP16:
        return makeLp16Engine();
    case Generation::CL5000:
        return makeCl5000Engine();
    case Generation::CL5000J:
        return makeCl5000JEngine();
    }
    return makeLp16Engine();
}

} // namespace vendrok::scalesim
