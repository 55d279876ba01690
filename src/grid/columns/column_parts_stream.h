#pragma once

#include "grid/columns/stream_properties.h"

namespace vendrok::grid {
class TColumnFooterEx;
class TEditButtonEx;
class TSpecRowEx;
} // namespace vendrok::grid

namespace vendrok::grid::stream {

// The stored properties of a column's parts: a footer cell, an extra edit
// button and the lookup list's first row.
const std::vector<Property<TColumnFooterEx>>& footerProperties();
const std::vector<Property<TEditButtonEx>>& editButtonProperties();
const std::vector<Property<TSpecRowEx>>& specRowProperties();

// A glyph as bytes: width and height (16 bits each, low byte first), then
// every pixel as 32-bit ARGB, low byte first, row by row. Bytes that are no
// such picture (or one over 256 x 256) give none.
std::string glyphBytes(const QImage& glyph);
std::optional<QImage> glyphOf(std::string_view bytes);

} // namespace vendrok::grid::stream
