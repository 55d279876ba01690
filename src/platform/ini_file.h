#pragma once

#include "platform/ini_document.h"

#include <filesystem>
#include <string>

namespace vendrok::platform {

// An INI file on disk: read whole when opened, changed in memory, and written
// whole by save(), which replaces the file atomically (a temporary file beside
// it, flushed, then renamed over it), so a crash or a full disk leaves either
// the old file or the new one, never a part of either.
class IniFile {
public:
    // Reads the file. A missing file is an empty document; a file that exists
    // but cannot be read is also empty, and then save() refuses to replace it.
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    IniDocument& document() { return document_; }
    const IniDocument& document() const { return document_; }

    // Writes the document when it was changed (nothing is written otherwise).
    // On failure returns false and sets error to "Unable to write to <path>";
    // the file on disk is left as it was.
    bool save(std::string& error);

    // Characters of the last save that had no Windows-1251 code ('?' on disk).
    std::size_t replacedOnSave() const { return replacedOnSave_; }

private:
    std::filesystem::path path_;
    IniDocument document_;
    bool unreadable_ = false;
    std::size_t replacedOnSave_ = 0;
};

} // namespace vendrok::platform
