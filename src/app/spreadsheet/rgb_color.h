#pragma once

#include "platform/ui/color.h"

#include <cstdint>

namespace vendrok::app {

// 0xRRGGBB of a colour as files write it. System colours come from the
// application's palette; without an application (a benchmark) from the
// usual light scheme: black text on white.
std::uint32_t rgbOf(ui::Color color);

} // namespace vendrok::app
