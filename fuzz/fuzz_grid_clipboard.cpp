// The grid's paste readers over arbitrary bytes: the binary clipboard format
// and tab-separated text. Neither may read past the data or loop without
// consuming it; bad data only ever throws the format error.
#include "grid/clipboard/clipboard_format_error.h"
#include "grid/clipboard/gridbif_format.h"
#include "grid/clipboard/text_clipboard_format.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

using namespace vendrok::grid;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        GridbifReader reader(bytes);
        reader.readPrefix();
        while (!reader.atEnd()) {
            const std::size_t before = reader.position();
            reader.readValue();
            // Each value consumes at least its tag, and nothing past the data.
            if (reader.position() <= before || reader.position() > size)
                __builtin_trap();
        }
    } catch (const ClipboardFormatError&) {
    }
    try {
        TextClipboardReader reader(bytes);
        reader.readPrefix();
        for (int lines = 0; !reader.atEnd(); ++lines) {
            if (static_cast<std::size_t>(lines) > size + 1)
                __builtin_trap(); // every line consumes at least one byte
            reader.readRecord(3, [&](int k, const std::string& v) {
                if (k < 0 || k >= 3 || v.size() > size)
                    __builtin_trap();
            });
        }
    } catch (const ClipboardFormatError&) {
    }
    return 0;
}
