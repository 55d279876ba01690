#pragma once

#include <string>
#include <string_view>

// File-name checks and path forms of the folder and file-name edits. Paths
// are UTF-8; "/" separates folders (a "\" is taken as one too).
namespace vendrok::controls {

bool ContainsAnyChar(std::string_view text, std::string_view chars);
// False for an empty name or one holding any of < > " [ ] |.
bool IsValidFileName(std::string_view name);
bool FolderExists(const std::string& path);
// Drops one trailing separator, except from a root ("/", "C:\").
std::string RemoveTrailingBackslash(std::string_view path);

// The name of an existing entry as the file system has it; empty when there
// is none. File systems here keep one name per entry, so the long and the
// short forms are the same.
std::string LongNameOf(const std::string& path);
std::string ShortNameOf(const std::string& path);
// The path rebuilt from the names the file system has for each part; a part
// that does not exist contributes an empty name.
std::string LongPathOf(const std::string& path);
std::string ShortPathOf(const std::string& path);

} // namespace vendrok::controls
