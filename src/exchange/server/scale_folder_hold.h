#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vendrok::exchange {

// The scale folders one check of the scale server holds for itself. Each
// scale folder's database is loaded, merged into and saved whole, so two
// programs working in one folder at once would each save over the other's
// lines: a check takes the folder before its first file there and keeps it
// until the check ends, and a folder another program holds is left alone.
//
// The hold is a lock on the file kHoldFileName in the folder, which the
// kernel drops with the process however that ends: the file stays, but it
// never keeps a folder held after a crash.
class ScaleFolderHolds {
public:
    enum class Take {
        Held,          // ours until the check ends (also when it was already)
        HeldElsewhere, // another program holds it
        Failed,        // the folder cannot be held here; error holds the errno value
    };

    ScaleFolderHolds() = default;
    ~ScaleFolderHolds();
    ScaleFolderHolds(const ScaleFolderHolds&) = delete;
    ScaleFolderHolds& operator=(const ScaleFolderHolds&) = delete;

    // folder ends with "/".
    Take take(const std::string& folder, int& error);

private:
    std::map<std::string, int, std::less<>> held_; // folder -> the lock file's descriptor
};

// The lock file in each scale folder; the scan never takes it as input.
inline constexpr std::string_view kHoldFileName = ".ScalesBD.dat.lock";

} // namespace vendrok::exchange
