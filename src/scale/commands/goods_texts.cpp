/*
 * Fills numbers into message texts and logs how many characters were replaced, staying silent when
 * none were.
 */
#include "scale/commands/goods_texts.h"

#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"

namespace vendrok::scale {

std::string withNumber(std::string_view pattern, std::int64_t number)
{
    std::string text(pattern);
    const std::size_t at = text.find("%s");
    // Only the first marker is filled: "№ %s" with 5 gives "№ 5", and a pattern without one comes
    // back unchanged.
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

void logReplacedCharacters(ScaleContext& ctx, std::size_t replaced)
{
    if (replaced == 0)
        return;
    ctx.Log.LogLine(LogNote, "Символов без кода в кодировке весов: " + std::to_string(replaced) +
                                 ", переданы как \"?\".");
}

} // namespace vendrok::scale
