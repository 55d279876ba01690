#pragma once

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

// The file's text (Windows-1251 decoded) when it exists.
std::optional<std::string> LoadLogIntoMemo(const std::filesystem::path& file);

void ShowInfoPage(ScaleContext& context, const std::filesystem::path& file);

// Chooses the browser or the memo by the option CB_TXT_Log.
void ShowLogView(ScaleContext& context);

} // namespace vendrok::scale
