#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vendrok::scale {

struct ScaleContext;

// What the info window shows: the log or a report, in the embedded browser, or
// (option CB_TXT_Log) as plain text in the memo with the markup stripped.

// The text of an HTML log or report with the program's own markup removed, as
// the memo shows it.
std::string stripLogMarkup(std::string_view html);

// The most of a log the info window shows: a screenful many times over, so
// that showing it never costs more than the exchange it records.
inline constexpr std::size_t kShownLogBytes = 128 * 1024;

// The part of a file the info window shows, as its bytes stand: a file of up
// to maxBytes whole; a larger log its header and its last whole lines within
// maxBytes; any other larger file (a report) whole. fileSize: the file's
// size when it was read.
struct ShownFilePart {
    std::string bytes;
    std::uintmax_t fileSize = 0;
};
std::optional<ShownFilePart> readShownPart(const std::filesystem::path& file,
                                           std::size_t maxBytes = kShownLogBytes);

// Up to the end of a file from `from` on (the lines a shown log got since).
std::optional<std::string> readFileFrom(const std::filesystem::path& file, std::uintmax_t from);

// The shown part's text (Windows-1251 decoded) when the file exists.
std::optional<std::string> LoadLogIntoMemo(const std::filesystem::path& file);

void ShowInfoPage(ScaleContext& context, const std::filesystem::path& file);

// Chooses the browser or the memo by the option CB_TXT_Log.
void ShowLogView(ScaleContext& context);

} // namespace vendrok::scale
