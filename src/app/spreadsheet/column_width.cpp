#include "app/spreadsheet/column_width.h"

#include "platform/utf8.h"

#include <algorithm>
#include <cmath>

namespace vendrok::app {

namespace {
// The default font's digit is 7 pixels wide at 96 pixels per inch; an
// average character takes a little over half the font's height, a bold one
// a tenth more; a cell keeps a few pixels of padding.
constexpr double kUnitPixels = 7.0;
constexpr double kAverageCharEm = 0.55;
constexpr double kBoldFactor = 1.1;
constexpr double kPaddingPixels = 5.0;
} // namespace

double columnWidthForText(std::string_view text, const CellFont& font, int rotation)
{
    const double em = font.size * 96.0 / 72.0;
    if (rotation != 0)
        return std::ceil((em * 1.3 + kPaddingPixels) / kUnitPixels);
    std::size_t longest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        longest = std::max(longest, platform::utf8Length(text.substr(start, end - start)));
        start = end + 1;
    }
    if (longest == 0)
        return 0;
    const double pixels =
        static_cast<double>(longest) * em * kAverageCharEm * (font.bold ? kBoldFactor : 1.0);
    return std::ceil((pixels + kPaddingPixels) / kUnitPixels * 4) / 4;
}

} // namespace vendrok::app
