#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vendrok::test {

// A window's picture as the X server holds it, pixel by pixel (0xRRGGBB).
struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // row by row

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads the window dump `xwd` writes (true-colour, 24 or 32 bits a pixel);
// nothing for any other kind.
std::optional<WindowImage> decodeXwd(std::string_view bytes);

} // namespace vendrok::test
