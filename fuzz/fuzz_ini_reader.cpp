// Any bytes parse as some INI text; reading, writing and erasing never crash,
// and writing a parsed document back is stable: a second round gives the same
// bytes, and what was readable stays readable.
#include "platform/ini_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using vendrok::platform::IniDocument;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniDocument doc = IniDocument::parse(bytes);

    const std::string once = doc.serialize().bytes;
    IniDocument again = IniDocument::parse(once);
    if (again.serialize().bytes != once)
        std::abort();

    for (const std::string& section : doc.sectionNames()) {
        for (const std::string& key : doc.keyNames(section)) {
            if (again.value(section, key) != doc.value(section, key))
                std::abort();
            doc.readInteger(section, key, 0);
        }
    }

    // Use the input's own first bytes as names and value for an edit.
    const std::string_view name = bytes.substr(0, std::min<std::size_t>(bytes.size(), 8));
    doc.writeString(name, name, bytes.substr(0, std::min<std::size_t>(bytes.size(), 64)));
    const std::string written = doc.serialize().bytes;
    const IniDocument reread = IniDocument::parse(written);
    if (!reread.value(name, name) && !name.empty() &&
        name.find_first_not_of(" \t\r\n", 0) != std::string_view::npos &&
        name.find_first_of("=[]") == std::string_view::npos)
        std::abort();
    doc.eraseSection(name);
    doc.deleteKey(name, name);
    doc.serialize();
    return 0;
}
