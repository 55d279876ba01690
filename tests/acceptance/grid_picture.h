#pragma once

#include "window_image.h"

#include <optional>
#include <utility>

namespace vendrok::test {

// A point in the middle of the first column's title, read from the window's
// picture of a table: the current record's row is painted lime from the
// grid's first column on; the data rows above it are as tall as it; the
// title row above them, two text lines high, is the first band of one colour
// taller than a row. Nothing when the picture shows no current row yet.
std::optional<std::pair<int, int>> firstTitleCentre(const WindowImage& image);

} // namespace vendrok::test
