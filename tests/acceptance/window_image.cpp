/*
 * Turns a window dump into rows of 0xRRGGBB pixels. decodeXwd takes the header apart with
 * headerField and returns nothing for a format it cannot decode or a dump too short for its rows.
 * It then joins each pixel's bytes in the dump's order, and channel cuts the three colours out by
 * the header's masks.
 */
#include "window_image.h"

#include <bit>

namespace vendrok::test {

namespace {

// Header fields are 32 bits, most significant byte first, whatever the pixels' order; the caller
// checks the length beforehand.
std::uint32_t headerField(std::string_view bytes, int index)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * index;
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The colour of a mask's bits as eight bits.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t value = (pixel & mask) >> shift;
    const int bits = std::popcount(mask);
    // A mask of 0xF800 has 5 bits, so its full value 31 becomes 31 << 3 = 248, not 255.
    return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
}

} // namespace

std::optional<WindowImage> decodeXwd(std::string_view bytes)
{
    constexpr int kFields = 25;
    if (bytes.size() < 4 * kFields)
        return std::nullopt;
    const std::uint32_t headerSize = headerField(bytes, 0);
    const std::uint32_t format = headerField(bytes, 2);
    const int width = static_cast<int>(headerField(bytes, 4));
    const int height = static_cast<int>(headerField(bytes, 5));
    const std::uint32_t byteOrder = headerField(bytes, 7); // 0: least significant byte first
    const std::uint32_t bitsPerPixel = headerField(bytes, 11);
    const std::uint32_t bytesPerLine = headerField(bytes, 12);
    const std::uint32_t redMask = headerField(bytes, 14);
    const std::uint32_t greenMask = headerField(bytes, 15);
    const std::uint32_t blueMask = headerField(bytes, 16);
    const std::uint32_t colours = headerField(bytes, 19);
    constexpr std::uint32_t kZPixmap = 2;
    if (format != kZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24) || width <= 0 || height <= 0)
        return std::nullopt;
    // The colour table lies before the pixels: a header of 107 bytes and 256 colours put the first
    // row at 107 + 3072 = 3179.
    const std::size_t start = std::size_t(headerSize) + std::size_t(colours) * 12;
    if (bytes.size() < start + std::size_t(bytesPerLine) * std::size_t(height))
        return std::nullopt;
    WindowImage image{width, height, {}};
    image.pixels.reserve(std::size_t(width) * std::size_t(height));
    const std::size_t step = bitsPerPixel / 8;
    for (int y = 0; y < height; ++y) {
        // Rows start bytesPerLine apart, so padding after the last pixel is skipped.
        const auto* row =
            reinterpret_cast<const unsigned char*>(bytes.data()) + start + std::size_t(y) * bytesPerLine;
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + std::size_t(x) * step;
            std::uint32_t pixel = 0;
            // With three bytes the shifts are 0, 8, 16, or 16, 8, 0 when the most significant
            // comes first.
            for (std::size_t i = 0; i < step; ++i)
                pixel |= std::uint32_t(p[i]) << (8 * (byteOrder == 0 ? i : step - 1 - i));
            image.pixels.push_back(channel(pixel, redMask) << 16 | channel(pixel, greenMask) << 8 |
                                   channel(pixel, blueMask));
        }
    }
    return image;
}

} // namespace vendrok::test
