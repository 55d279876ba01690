/*
 * Maps a generation to its shared protocol object and turns a chosen baud text into a number.
 */
#include "scale/protocol/scale_protocol.h"

#include "scale/link/connection_params.h"
#include "scale/protocol/cl_protocol.h"
#include "scale/protocol/lp15_protocol.h"
#include "scale/protocol/lp16_protocol.h"

#include <string>

namespace vendrok::scale {

int ScaleProtocol::serialSpeed(std::string_view baudText) const
{
    // Only listed texts are converted, so a text outside the list yields the default entry instead
    // of an exception.
    for (std::string_view text : kBaudTexts)
        if (text == baudText)
            return std::stoi(std::string(text));
    return std::stoi(std::string(kBaudTexts[kUnchosenBaudIndex]));
}

const ScaleProtocol& protocolFor(ProtocolGeneration generation)
{
    // Built on the first call and kept until the program ends, so a session may hold on to the
    // returned reference.
    static const Lp15Protocol lp15;
    static const Lp16Protocol lp16;
    static const Cl5000Protocol cl5000;
    static const Cl5000jProtocol cl5000j;
    switch (generation) {
    case ProtocolGeneration::LP15:
        return lp15;
    case ProtocolGeneration::LP16:
        return lp16;
    case ProtocolGeneration::CL5000:
        return cl5000;
    case ProtocolGeneration::CL5000J:
        break;
    }
    return cl5000j;
}

} // namespace vendrok::scale
