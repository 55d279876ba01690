/*
 * Shortens a path to what stands before the second dot of its last component.
 */
#include "exchange/data_format/output_file_name.h"

#include "platform/text_utils.h"

namespace vendrok::exchange {

std::string TextBeforeSecondDot(std::string_view fileName)
{
    const std::string_view name = platform::trimView(fileName);
    // Either slash ends a folder name, so for "a.b/c.txt" the dot search starts at "c".
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t firstDot = name.find('.', nameStart);
    if (firstDot == std::string_view::npos)
        return std::string(name);
    const std::size_t secondDot = name.find('.', firstDot + 1);
    // Without a second dot, secondDot is npos and substr keeps the whole name.
    return std::string(name.substr(0, secondDot));
}

} // namespace vendrok::exchange
