/*
 * Converts between generations and their names through one shared table, so a name given by
 * generationName for an entry in it parses back to the same generation.
 */
#include "scalesim/generation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace vendrok::scalesim {

namespace {

constexpr std::array<std::pair<Generation, std::string_view>, 4> kNames = {{
    {Generation::LP15, "lp15"},
    {Generation::LP16, "lp16"},
    {Generation::CL5000, "cl5000"},
    {Generation::CL5000J, "cl5000j"},
}};

} // namespace

std::optional<Generation> parseGeneration(std::string_view name)
{
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [generation, text] : kNames)
        if (lower == text)
            return generation;
    return std::nullopt;
}

std::string_view generationName(Generation generation)
{
    for (const auto& [g, text] : kNames)
        if (g == generation)
            return text;
    return "?";
}

} // namespace vendrok::scalesim
