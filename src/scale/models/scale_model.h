#pragma once

#include <cstdint>

namespace vendrok::scale {

// The scale models an operator can choose for a scale entry.
enum class ScaleModel : std::uint8_t { LP15, LP16, CL5000, CL5000J, CL5000JR, CL3000 };

// The wire framings those models speak: the CL5000J, CL5000JR and CL3000 share
// one (the CL5000J family).
enum class ProtocolGeneration : std::uint8_t { LP15, LP16, CL5000, CL5000J };

constexpr ProtocolGeneration generationOf(ScaleModel model)
{
    switch (model) {
    case ScaleModel::LP15:
        return ProtocolGeneration::LP15;
    case ScaleModel::LP16:
        return ProtocolGeneration::LP16;
    case ScaleModel::CL5000:
        return ProtocolGeneration::CL5000;
    case ScaleModel::CL5000J:
    case ScaleModel::CL5000JR:
    case ScaleModel::CL3000:
        return ProtocolGeneration::CL5000J;
    }
    return ProtocolGeneration::LP16;
}

constexpr bool isClModel(ScaleModel model)
{
    return generationOf(model) == ProtocolGeneration::CL5000 ||
           generationOf(model) == ProtocolGeneration::CL5000J;
}

} // namespace vendrok::scale
