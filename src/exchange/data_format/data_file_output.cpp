/*
 * Turns text lines into the bytes of a data file and puts them on disk. saveDataFile gets its
 * bytes from dataFileBytes, hands them over in one atomic write and returns early if that fails,
 * so the count of replaced characters and the success message are logged just for a file that was
 * written.
 */
#include "exchange/data_format/data_file_output.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"
#include "scale/link/system_error_text.h"
#include "scale/log/log_level.h"

#include <cerrno>

namespace vendrok::exchange {

std::string dataFileBytes(const std::vector<std::string>& lines, std::size_t& unencodable)
{
    // Two extra bytes per line leave room for its CR LF, so the appends below fit the reserved
    // buffer.
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    auto encoded = platform::encode(platform::CodePage::Windows1251, text);
    unencodable = encoded.replaced;
    return std::move(encoded.bytes);
}

bool saveDataFile(scale::ScaleContext& ctx, const std::string& fileName,
                  const std::vector<std::string>& lines, std::string_view savedText)
{
    std::size_t unencodable = 0;
    const std::string bytes = dataFileBytes(lines, unencodable);
    // Cleared so that a failure that sets no errno is not reported with the code left by an
    // earlier call.
    errno = 0;
    if (!platform::writeFileAtomically(fileName, bytes)) {
        ctx.Log.LogLine(scale::LogError, scale::FileWriteErrorText(fileName, errno));
        return false;
    }
    if (unencodable > 0)
        ctx.Log.LogLine(scale::LogError, "Символов без кода Windows-1251, записанных в файл как \"?\": " +
                                             std::to_string(unencodable));
    if (!savedText.empty())
        ctx.Log.LogLine(scale::LogCommand, std::string(savedText) + "\"" + fileName + "\"");
    return true;
}

} // namespace vendrok::exchange
