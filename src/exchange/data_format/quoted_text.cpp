/*
 * Shortens text and escapes it for the log.
 */
#include "exchange/data_format/quoted_text.h"

#include "platform/utf8.h"
#include "scale/log/log_html.h"

namespace vendrok::exchange {

std::string quotedExcerpt(std::string_view text)
{
    // Cut before escaping, so the limit counts the text's own characters and no escape sequence is
    // split.
    const std::string_view kept = platform::utf8Left(text, kMaxQuotedChars);
    std::string out = scale::htmlEscape(kept);
    if (kept.size() < text.size())
        out += "...";
    return out;
}

std::string inQuotes(std::string_view text)
{
    return "\"" + quotedExcerpt(text) + "\"";
}

} // namespace vendrok::exchange
