#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vendrok::grid {

// The grid's four clipboard formats, by the names other programs know them.
namespace clipboard_format {
constexpr std::string_view kText = "text/plain";
constexpr std::string_view kCsv = "text/csv";
constexpr std::string_view kRtf = "text/rtf";
constexpr std::string_view kGridbif = "application/x-gridbif";
} // namespace clipboard_format

// The system clipboard as the copy and paste actions use it; tests put a
// plain map in its place.
class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    // Replaces the whole content with the given formats, side by side.
    virtual void put(const std::vector<std::pair<std::string, std::string>>& formats) = 0;
    // The bytes held under a format; none when it is not there.
    virtual std::optional<std::string> get(std::string_view format) const = 0;
};

// The application's clipboard (a QApplication must exist).
class QtClipboardPort : public ClipboardPort {
public:
    void put(const std::vector<std::pair<std::string, std::string>>& formats) override;
    std::optional<std::string> get(std::string_view format) const override;
};

} // namespace vendrok::grid
