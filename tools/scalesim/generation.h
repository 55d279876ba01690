#pragma once

#include <optional>
#include <string_view>

namespace vendrok::scalesim {

// The wire framings the simulated scale speaks. Kept apart from the program's
// own enum: the simulator is the other side of the wire, written on its own.
enum class Generation { LP15, LP16, CL5000, CL5000J };

// "lp15", "lp16", "cl5000", "cl5000j" (case-insensitive).
std::optional<Generation> parseGeneration(std::string_view name);
std::string_view generationName(Generation generation);

} // namespace vendrok::scalesim
