/*
 * Picks the program's folder and caches it for the process. programFolder gathers the environment
 * variable, the executable's path and the home folder; chooseProgramFolder decides among them from
 * its argument and the file system, so it can be called with other sources.
 */
#include "platform/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace vendrok::platform {
namespace {

std::string withTrailingSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

std::string createdFolder(const std::string& folder)
{
    std::error_code ec;
    // A failure lands in ec instead of an exception, and the path is returned either way.
    std::filesystem::create_directories(folder, ec);
    return withTrailingSlash(folder);
}

std::string environmentValue(const char* name)
{
    // getenv returns null for an unset variable, and a std::string cannot be built from null.
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string userHome()
{
    std::string home = environmentValue("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    return home;
}

std::string executablePath()
{
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

} // namespace

std::string chooseProgramFolder(const ProgramFolderSources& sources)
{
    if (!sources.vendrokHome.empty())
        return createdFolder(sources.vendrokHome);
    if (!sources.executablePath.empty()) {
        const std::string folder = std::filesystem::path(sources.executablePath).parent_path().string();
        if (!folder.empty() && access(folder.c_str(), W_OK) == 0)
            return withTrailingSlash(folder);
    }
    return createdFolder(sources.userHome + "/.local/share/vendrok");
}

const std::string& programFolder()
{
    // The order must match the struct's fields, as three strings in another order would still
    // compile. This runs once, so later changes to the environment have no effect.
    static const std::string folder =
        chooseProgramFolder({environmentValue("VENDROK_HOME"), executablePath(), userHome()});
    return folder;
}

} // namespace vendrok::platform
