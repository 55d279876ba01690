// The print texts' RTF reader over arbitrary bytes. It either refuses with a
// reason or gives a text that its writer writes and it reads back the same;
// it never reads past the data, loops or nests without a bound.
#include "grid/rtf/rich_text_rtf_reader.h"
#include "grid/rtf/rich_text_rtf_writer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace vendrok::grid;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RichTextReadResult read = readRichTextRtf(bytes);
    if (!read.text) {
        if (read.error.empty())
            __builtin_trap();
        return 0;
    }
    const RichText& text = *read.text;
    if (text.paragraphs.empty())
        __builtin_trap();
    for (const RichParagraph& paragraph : text.paragraphs)
        for (const RichRun& run : paragraph.runs)
            if (run.text.empty())
                __builtin_trap();
    const RichTextReadResult again = readRichTextRtf(richTextRtf(text));
    if (!again.text || !(*again.text == text))
        __builtin_trap();
    return 0;
}
