#pragma once

#include "platform/date_time.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::platform {

// The small file and folder routines the rest of the program uses. Paths are
// byte strings with "/" between folders; nothing here throws or shows a
// message: failures are results.

// The entries of one folder (files and folders, not "." and ".."), in the
// order the file system gives them. The mask is matched with a "*" before it,
// so "CAS_NAME_*.ini" also finds "OLD_CAS_NAME_x.ini". With full paths each
// entry is folder + "/" + name, the folder taken as given.
std::vector<std::string> ListDir(std::string_view folder, std::string_view mask, bool fullPaths);

// Every entry of the folder tree that matches the mask (matching sub-folders
// too, dated 0), oldest first and, within one 2-second step, by path without
// regard to case. Each entry is "yyyymmddhhmmss <path>", or only the path with
// cutKeys. Symbolic links are listed but never followed into. shouldStop is
// asked before the scan and every 100 entries of each pass of each folder;
// when it says stop, that folder's list comes back empty. A mask that is
// empty after trimming gives an empty list. A sub-folder whose name
// skipFolder accepts is neither listed nor entered.
std::vector<std::string> ScanFilesByDate(std::string_view folder, std::string_view mask, bool cutKeys,
                                         const std::function<bool()>& shouldStop = {},
                                         const std::function<bool(std::string_view)>& skipFolder = {});

// Makes the file writable by its owner (on this platform, what read-only
// means); a failure is ignored.
void ClearFileAttributes(const std::string& fileName);

// The file's last change as a local date-time to 2 seconds (odd seconds round
// down); 0 for a folder, a missing file or a date outside 1980-2107.
DateTime FileDateTime(const std::string& fileName);

// Deletes the file (not a folder) of that name when there is one, read-only
// or not; a symbolic link is removed itself. Nothing is reported.
void DeleteFileIfExists(const std::string& fileName);

// Replaces the file's contents with the bytes, atomically (writeFileAtomically):
// on failure the previous file stays. Returns success.
bool WriteBufferToFile(const std::string& fileName, std::string_view bytes);
inline bool WriteBufferToFile(const std::string& fileName, const void* buffer, std::size_t byteCount)
{
    return WriteBufferToFile(fileName, std::string_view(static_cast<const char*>(buffer), byteCount));
}

// Reads exactly byteCount bytes from the start of the file into buffer. When
// the file is missing or shorter, false, and the buffer is left untouched.
bool ReadFileToString(const std::string& fileName, void* buffer, std::size_t byteCount);

// Creates the folder's last level (the parent must exist); true only when
// this call created it.
bool EnsureDirectory(const std::string& folder);

// The name after the last "/" with its last four characters removed, whatever
// the real extension ("Backup/Vygruzka1.txt" gives "Vygruzka1").
std::string NameWithoutExt(std::string_view path);

} // namespace vendrok::platform
