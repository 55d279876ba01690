/*
 * Lays patches over cell styles and turns styles and patches into hash numbers. Both hashes fold
 * the parts one by one into a running seed, so equal values give equal numbers, while equal
 * numbers do not prove equal values: a lookup still needs operator==.
 */
#include "app/spreadsheet/cell_style.h"

#include <functional>

namespace vendrok::app {

namespace {

// The shifted seed goes into each step, so the order of the parts counts and two swapped edges as
// a rule hash differently.
void mix(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}

std::size_t hashFont(const CellFont& f)
{
    std::size_t h = std::hash<std::string>{}(f.name);
    mix(h, std::hash<double>{}(f.size));
    mix(h, static_cast<std::size_t>(f.color));
    mix(h, (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u) | (f.strikeOut ? 8u : 0u));
    return h;
}

std::size_t hashEdge(const CellBorderEdge& e)
{
    return static_cast<std::size_t>(e.line) * 0x1000193u ^
           static_cast<std::size_t>(static_cast<std::uint32_t>(e.color));
}

} // namespace

void StylePatch::applyTo(CellStyle& style) const
{
    if (font)
        style.font = *font;
    // The option is double: a set outer one with an empty inner one takes the fill away.
    if (fill)
        style.fill = *fill;
    if (numberFormat)
        style.numberFormat = *numberFormat;
    if (align)
        style.align = *align;
    if (wrap)
        style.wrap = *wrap;
    if (rotation)
        style.rotation = *rotation;
    for (std::size_t i = 0; i < kEdgeCount; ++i)
        if (edges[i])
            style.edges[i] = *edges[i];
}

std::size_t hashOf(const CellStyle& s)
{
    std::size_t h = hashFont(s.font);
    mix(h, s.fill ? static_cast<std::size_t>(static_cast<std::uint32_t>(*s.fill)) : 0x5A5Au);
    mix(h, std::hash<std::string>{}(s.numberFormat));
    // Align goes up to 3, so the 16 for wrap never overlaps it.
    mix(h, static_cast<std::size_t>(s.align) | (s.wrap ? 16u : 0u));
    mix(h, static_cast<std::size_t>(s.rotation));
    for (const auto& e : s.edges)
        mix(h, hashEdge(e));
    return h;
}

std::size_t hashOf(const StylePatch& p)
{
    std::size_t h = p.font ? hashFont(*p.font) : 1;
    if (p.fill)
        mix(h, *p.fill ? static_cast<std::size_t>(static_cast<std::uint32_t>(**p.fill)) : 0xA5A5u);
    if (p.numberFormat)
        mix(h, std::hash<std::string>{}(*p.numberFormat));
    // The added 1 keeps General, which is 0, apart from an align left unset.
    mix(h, p.align ? static_cast<std::size_t>(*p.align) + 1 : 0);
    mix(h, p.wrap ? (*p.wrap ? 2u : 1u) : 0u);
    mix(h, p.rotation ? static_cast<std::size_t>(*p.rotation) + 1000 : 0);
    for (const auto& e : p.edges)
        mix(h, e ? hashEdge(*e) + 1 : 0);
    return h;
}

} // namespace vendrok::app
