#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vendrok::platform {

// An INI file in the private-profile layout, held whole in memory.
//
// The text on disk is Windows-1251 with CR LF line ends; inside it is UTF-8.
// Sections and keys keep their order and their lines; a line the document
// does not understand (a comment, a stray word) is kept as it stands. Section
// and key names compare without regard to letter case, Cyrillic included.
// Reading follows the private-profile functions: the first of duplicate
// sections or keys wins, names and values are trimmed, and one enclosing pair
// of quotes (double or single) is dropped from a value.
class IniDocument {
public:
    IniDocument();

    // Parses Windows-1251 bytes; never fails (anything is some INI text).
    static IniDocument parse(std::string_view bytes);

    struct Serialized {
        std::string bytes;        // Windows-1251, every line ended by CR LF
        std::size_t replaced = 0; // characters with no Windows-1251 code, written as '?'
    };
    Serialized serialize() const;

    // The value as the private-profile functions return it, or nothing when
    // the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Decimal, or hexadecimal after "0x"/"0X"; a missing or unreadable value
    // gives the fallback.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    std::vector<std::string> sectionNames() const;                     // first of duplicates only
    std::vector<std::string> keyNames(std::string_view section) const; // first of duplicates only

    // Replaces the key's value in place, or appends the key after the last
    // line of its section, or appends the section at the end. CR, LF and NUL
    // in any of the three texts become blanks, so no value can break a line or
    // bring in a key of its own.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    // Removes every section of that name with all its lines.
    void eraseSection(std::string_view section);
    void deleteKey(std::string_view section, std::string_view key);

    // True once anything was written or erased since parsing.
    bool modified() const { return modified_; }

private:
    struct Line {
        std::string text;        // the whole line as it stands (without its end)
        std::string key;         // trimmed key, for key lines
        std::size_t valueAt = 0; // offset of the value in text, for key lines
        bool isKey = false;
    };
    struct Section {
        std::string name; // trimmed; empty for the lines before the first header
        std::string header;
        bool hasHeader = false;
        std::vector<Line> lines;
        std::unordered_map<std::string, std::size_t> keyIndex; // folded key -> first line
    };

    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    void reindexSections();
    static void indexKey(Section& section, std::size_t line);

    std::vector<Section> sections_; // sections_[0] holds the lines before the first header
    std::unordered_map<std::string, std::size_t> sectionIndex_; // folded name -> first section
    bool modified_ = false;
};

} // namespace vendrok::platform
