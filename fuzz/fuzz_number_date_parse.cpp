// Numbers and dates read from data files and typed by users: the parsers must
// accept or refuse any text without crashing, and what they accept must
// format and read back to the same value.
#include "platform/clock.h"
#include "platform/date_format.h"
#include "platform/date_parse.h"
#include "platform/number_format.h"
#include "platform/number_parse.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vendrok::platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto n = parseInt64(text); n && parseInt64(std::to_string(*n)) != n)
        std::abort();
    parseInt32(text);

    for (std::string_view separator : {".", ","}) {
        if (const auto x = parseFloat(text, separator)) {
            if (parseFloat(formatGeneral(*x, 0, separator), separator) != x)
                std::abort();
            formatFloat(",0.00", *x);
        }
    }

    static const ManualClock clock(encodeDateTime({2025, 6, 15, 12, 0, 0, 0}));
    if (const auto value = parseDateTime(text, clock)) {
        if (parseDateTime(dateTimeToText(*value), clock) != value)
            std::abort();
    }
    return 0;
}
