/*
 * Checks file names and rebuilds paths by asking the file system about them. LongPathOf and
 * ShortPathOf each pass their name function to rebuildPath, which does the cutting. Paths are
 * searched byte by byte, which works for UTF-8 because separators never occur inside a longer
 * character.
 */
#include "controls/file_edits/file_util.h"

#include <sys/stat.h>

namespace vendrok::controls {

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool isDriveRoot(std::string_view path)
{
    return path.size() == 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
           path[1] == ':' && isSeparator(path[2]);
}

// Rebuilds a path part by part, from the right, through `nameOf`.
std::string rebuildPath(const std::string& path, std::string (*nameOf)(const std::string&))
{
    std::string rest = path;
    std::string result;
    // Each pass looks up the whole path so far, then cuts its last part off. "/usr/lib" gives
    // "/lib", then "/usr/lib"; if lib is missing, "/usr/". What stands before the first separator,
    // such as "C:", is returned unchecked.
    for (std::size_t cut = rest.find_last_of("/\\"); cut != std::string::npos;
         cut = rest.find_last_of("/\\")) {
        result = rest[cut] + nameOf(rest) + result;
        rest.resize(cut);
    }
    return rest + result;
}

} // namespace

bool ContainsAnyChar(std::string_view text, std::string_view chars)
{
    return text.find_first_of(chars) != std::string_view::npos;
}

bool IsValidFileName(std::string_view name)
{
    // Separators and colons pass, so a full path can be tested too.
    return !name.empty() && !ContainsAnyChar(name, "<>\"[]|");
}

bool FolderExists(const std::string& path)
{
    struct stat info {};
    // stat follows links, so a link to a folder counts. Any failure, even a denied access, reads
    // as false.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string RemoveTrailingBackslash(std::string_view path)
{
    // Only one separator goes: "/a//" becomes "/a/".
    if (path.size() > 1 && isSeparator(path.back()) && !isDriveRoot(path))
        path.remove_suffix(1);
    return std::string(path);
}

std::string LongNameOf(const std::string& path)
{
    struct stat info {};
    // lstat looks at the link itself, so a link whose target is gone still has a name.
    if (path.empty() || lstat(path.c_str(), &info) != 0)
        return std::string();
    // Trimmed first, since "/usr/" would otherwise yield an empty name.
    const std::string trimmed = RemoveTrailingBackslash(path);
    const std::size_t cut = trimmed.find_last_of("/\\");
    return cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
}

std::string ShortNameOf(const std::string& path)
{
    return LongNameOf(path);
}

std::string LongPathOf(const std::string& path)
{
    return rebuildPath(path, &LongNameOf);
}

std::string ShortPathOf(const std::string& path)
{
    return rebuildPath(path, &ShortNameOf);
}

} // namespace vendrok::controls
