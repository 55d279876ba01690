// The scale server's folder masks and scan: the input's first line is the
// mask an operator typed, the other lines the names in a scales folder tree
// (a name ending in "/" is a folder). The tree is made in a scratch folder
// and scanned: every file listed lies in the tree, matches the mask, is none
// of the server's own, and is never in Backup or Logs; and every entry of the
// tree that is so (a folder whose name matches too, not Backup or Logs
// itself) is listed, once. The tree is removed after each input.
#include "exchange/server/server_scan.h"
#include "exchange/server/server_texts.h"
#include "platform/file_mask.h"
#include "platform/text_utils.h"
#include "support/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

using namespace vendrok;

namespace {

test::TempDir* scratch = nullptr;

// A name made safe to create inside the tree: no leading slash, no "..", no
// component longer than a file system takes.
std::string inTree(std::string_view line)
{
    std::string name;
    std::size_t component = 0;
    for (char c : line) {
        if (c == '\0' || (c == '/' && (name.empty() || name.back() == '/')))
            continue;
        component = c == '/' ? 0 : component + 1;
        if (component <= 100)
            name += c;
    }
    for (std::size_t at = name.find(".."); at != std::string::npos; at = name.find("..", at))
        name.replace(at, 2, "__");
    return name;
}

bool underServerFolder(std::string_view relative)
{
    for (std::size_t start = 0; start < relative.size();) {
        const std::size_t slash = relative.find('/', start);
        if (slash == std::string_view::npos)
            return false;
        const std::string_view folder = relative.substr(start, slash - start);
        if (platform::equalsIgnoreCase(folder, exchange::kBackupFolder) ||
            platform::equalsIgnoreCase(folder, exchange::kLogsFolder))
            return true;
        start = slash + 1;
    }
    return false;
}

bool serverFolder(std::string_view name)
{
    return platform::equalsIgnoreCase(name, exchange::kBackupFolder) ||
           platform::equalsIgnoreCase(name, exchange::kLogsFolder);
}

// What the tree holds that the scan must list: walked here with the
// standard library, links not followed, Backup and Logs not entered.
std::multiset<std::string> expectedListing(const std::filesystem::path& root, std::string_view mask)
{
    std::multiset<std::string> out;
    std::error_code ec;
    std::filesystem::recursive_directory_iterator walk(root, ec);
    for (; !ec && walk != std::filesystem::recursive_directory_iterator(); walk.increment(ec)) {
        const std::string name = walk->path().filename().string();
        const bool folder = walk->is_directory(ec) && !walk->is_symlink(ec);
        if (folder && serverFolder(name)) {
            walk.disable_recursion_pending();
            continue;
        }
        if (platform::matchesMask(name, mask) && !exchange::isServerOwnFile(name))
            out.insert(walk->path().string());
    }
    if (ec)
        std::abort();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    scratch = new test::TempDir;
    std::atexit([] { delete scratch; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t firstEnd = std::min(bytes.find('\n'), bytes.size());
    const std::string_view mask = bytes.substr(0, firstEnd);
    const std::filesystem::path root = scratch->path() / "scales";
    std::filesystem::create_directories(root);

    std::size_t made = 0;
    for (std::size_t at = firstEnd + 1; at < bytes.size() && made < 24; ++made) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        const std::string name = inTree(bytes.substr(at, end - at));
        at = end + 1;
        if (name.empty())
            continue;
        std::error_code ec;
        const std::filesystem::path path = root / name;
        if (name.back() == '/') {
            std::filesystem::create_directories(path, ec);
        } else {
            std::filesystem::create_directories(path.parent_path(), ec);
            std::ofstream(path) << name;
        }
        platform::matchesMask(exchange::fileNameOf(name), mask);
    }

    const std::string rootText = root.string() + "/";
    const std::vector<std::string> listed = exchange::listInputFiles(rootText, mask, [] { return false; });
    if (std::multiset<std::string>(listed.begin(), listed.end()) !=
        expectedListing(root, platform::trim(mask)))
        std::abort();
    for (const std::string& file : listed) {
        if (file.rfind(rootText, 0) != 0)
            std::abort();
        const std::string_view name = exchange::fileNameOf(file);
        if (!platform::matchesMask(name, platform::trim(mask)) || exchange::isServerOwnFile(name) ||
            underServerFolder(std::string_view(file).substr(rootText.size())))
            std::abort();
        if (exchange::folderOf(file) + std::string(name) != file)
            std::abort();
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
