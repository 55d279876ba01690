/*
 * Ties an INI document to a path: the constructor loads it, callers edit it in memory, and save
 * writes it back only when modified.
 */
#include "platform/ini_file.h"

#include "platform/atomic_file.h"

#include <optional>
#include <system_error>

namespace vendrok::platform {

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path))
{
    std::error_code ec;
    // Only a definite not_found counts as missing; another status error goes on to the read.
    if (std::filesystem::status(path_, ec).type() == std::filesystem::file_type::not_found)
        return;
    if (std::optional<std::string> bytes = readFile(path_.string()))
        document_ = IniDocument::parse(*bytes);
    else
        unreadable_ = true;
}

bool IniFile::save(std::string& error)
{
    if (!document_.modified())
        return true;
    // Writing over a file we could not read would lose whatever it held.
    IniDocument::Serialized out = document_.serialize();
    if (unreadable_ || !writeFileAtomically(path_.string(), out.bytes)) {
        error = "Unable to write to " + path_.string();
        return false;
    }
    replacedOnSave_ = out.replaced;
    // Parsed again so that memory matches the disk, "?" replacements included, and modified() is
    // false until the next change.
    document_ = IniDocument::parse(out.bytes);
    return true;
}

} // namespace vendrok::platform
