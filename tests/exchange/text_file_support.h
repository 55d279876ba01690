#pragma once

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/records/goods_record.h"
#include "scale/records/message_record.h"
#include "support/test_records.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::test {

// Writes text lines (UTF-8) as a data file: Windows-1251, CR LF after each.
inline std::string writeDataFile(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    platform::writeFileAtomically(path.string(), platform::toCp1251(text));
    return path.string();
}

// The bytes of a file, empty when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& path)
{
    return platform::readFile(path.string()).value_or(std::string());
}

// A data file's lines as text; the bytes must end every line with CR LF.
inline std::vector<std::string> dataFileLines(const std::filesystem::path& path)
{
    const std::string text = platform::fromCp1251(fileBytes(path));
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        if (end == std::string::npos) {
            lines.push_back("<no CR LF>" + text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

} // namespace vendrok::test
