/*
 * Parses INI bytes into an ordered list of sections, each an ordered list of raw lines, and edits
 * them or writes them back. Two hash indexes lead from folded names to positions in those lists; a
 * lookup folds the name, finds the position and cuts the value out of the stored line. Positions
 * shift when a line or section is removed, so an editing method must bring the indexes up to date
 * in the same call. Serializing joins the stored lines and encodes them once.
 */
#include "platform/ini_document.h"

#include "platform/code_page.h"
#include "platform/number_parse.h"
#include "platform/text_utils.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace vendrok::platform {

namespace {

// CR, LF and NUL would end a line or cut it short on disk.
std::string lineSafe(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return out;
}

// The name as it compares: as it would be written, in Windows-1251 bytes and
// upper case. Two names that are the same on disk are the same here.
std::string foldName(std::string_view name)
{
    return encode(CodePage::Windows1251, upperCase(trimView(lineSafe(name)))).bytes;
}

bool isBlankLine(std::string_view text)
{
    return trimView(text).empty();
}

} // namespace

IniDocument::IniDocument()
{
    // Section 0 must exist from the start: parse takes front() for the lines before a header, and
    // the loops over named sections begin at 1.
    sections_.emplace_back();
}

void IniDocument::indexKey(Section& section, std::size_t line)
{
    // try_emplace keeps an entry that is already there, so the first duplicate wins as long as
    // lines are indexed from the top down.
    section.keyIndex.try_emplace(foldName(section.lines[line].key), line);
}

IniDocument IniDocument::parse(std::string_view bytes)
{
    IniDocument doc;
    Section* current = &doc.sections_.front();
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        // With no LF left, npos as the length takes the rest as the last line. A final LF adds no
        // empty line after it.
        std::string_view raw = bytes.substr(pos, end == std::string_view::npos ? end : end - pos);
        pos = end == std::string_view::npos ? bytes.size() : end + 1;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        std::string text = decode(CodePage::Windows1251, raw);
        std::string_view body = trimView(text);
        if (!body.empty() && body.front() == '[') {
            // A missing "]" lets the name run to the end of the line, as find then gives npos.
            // Text after the bracket stays in the header only.
            std::string_view name = body.substr(1);
            name = name.substr(0, name.find(']'));
            Section s;
            // Copied before text is moved away, because name is a view into it.
            s.name = std::string(trimView(name));
            s.header = std::move(text);
            s.hasHeader = true;
            doc.sections_.push_back(std::move(s));
            // push_back may move the sections in memory, so the pointer is taken anew.
            current = &doc.sections_.back();
            continue;
        }
        Line line;
        // The first "=" splits the line: "a=b=c" has the key "a" and the value "b=c".
        std::size_t eq = text.find('=');
        if (eq != std::string::npos) {
            line.isKey = true;
            line.key = std::string(trimView(std::string_view(text).substr(0, eq)));
            // An offset in the untrimmed line: " a = 5" has its "=" at 3, so the value starts at
            // 4.
            line.valueAt = eq + 1;
        }
        line.text = std::move(text);
        current->lines.push_back(std::move(line));
        if (current->lines.back().isKey)
            indexKey(*current, current->lines.size() - 1);
    }
    doc.reindexSections();
    return doc;
}

IniDocument::Serialized IniDocument::serialize() const
{
    std::string text;
    for (const Section& s : sections_) {
        if (s.hasHeader) {
            text += s.header;
            text += "\r\n";
        }
        for (const Line& l : s.lines) {
            text += l.text;
            text += "\r\n";
        }
    }
    EncodeResult encoded = encode(CodePage::Windows1251, text);
    return {std::move(encoded.bytes), encoded.replaced};
}

void IniDocument::reindexSections()
{
    // Indexing starts at 1, so the lines before the first header cannot be reached by any section
    // name, not even an empty one.
    sectionIndex_.clear();
    for (std::size_t i = 1; i < sections_.size(); ++i)
        sectionIndex_.try_emplace(foldName(sections_[i].name), i);
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const
{
    auto it = sectionIndex_.find(foldName(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniDocument::Section* IniDocument::findSection(std::string_view name)
{
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    const Section* s = findSection(section);
    if (!s)
        return std::nullopt;
    auto it = s->keyIndex.find(foldName(key));
    if (it == s->keyIndex.end())
        return std::nullopt;
    const Line& line = s->lines[it->second];
    std::string_view v = trimView(std::string_view(line.text).substr(line.valueAt));
    // Two characters are needed, so a lone quote is not taken as a pair. Blanks inside the quotes
    // survive, as trimming came first.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::string IniDocument::readString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const
{
    std::optional<std::string> v = value(section, key);
    return v ? *v : std::string(fallback);
}

int IniDocument::readInteger(std::string_view section, std::string_view key, int fallback) const
{
    std::optional<std::string> v = value(section, key);
    if (!v)
        return fallback;
    // Quotes may have kept blanks around the number, so it is trimmed again.
    std::string_view text = trimView(*v);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Eight hexadecimal digits cover all 32 bits, sign included.
        std::uint32_t bits = 0;
        // The whole text must be read: "0x1G" and a value over 32 bits give the fallback, while
        // "0xFFFFFFFF" gives -1.
        auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
        return ec == std::errc() && end == text.data() + text.size() ? static_cast<int>(bits) : fallback;
    }
    return parseInt32(text).value_or(fallback);
}

bool IniDocument::hasSection(std::string_view section) const
{
    return findSection(section) != nullptr;
}

bool IniDocument::hasKey(std::string_view section, std::string_view key) const
{
    const Section* s = findSection(section);
    return s && s->keyIndex.count(foldName(key)) != 0;
}

std::vector<std::string> IniDocument::sectionNames() const
{
    std::vector<std::string> names;
    for (std::size_t i = 1; i < sections_.size(); ++i) {
        // A later duplicate has the same folded name, but the index holds the first position, so
        // only that one is listed.
        auto it = sectionIndex_.find(foldName(sections_[i].name));
        if (it != sectionIndex_.end() && it->second == i)
            names.push_back(sections_[i].name);
    }
    return names;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const
{
    std::vector<std::string> names;
    const Section* s = findSection(section);
    if (!s)
        return names;
    for (std::size_t i = 0; i < s->lines.size(); ++i) {
        if (!s->lines[i].isKey)
            continue;
        auto it = s->keyIndex.find(foldName(s->lines[i].key));
        if (it != s->keyIndex.end() && it->second == i)
            names.push_back(s->lines[i].key);
    }
    return names;
}

void IniDocument::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string sectionName(trimView(lineSafe(section)));
    const std::string keyName(trimView(lineSafe(key)));
    const std::string safeValue = lineSafe(value);
    // Set even when the new value equals the old one.
    modified_ = true;

    Section* s = findSection(sectionName);
    if (!s) {
        Section fresh;
        fresh.name = sectionName;
        fresh.header = "[" + sectionName + "]";
        fresh.hasHeader = true;
        sections_.push_back(std::move(fresh));
        sectionIndex_.try_emplace(foldName(sectionName), sections_.size() - 1);
        s = &sections_.back();
    }
    auto it = s->keyIndex.find(foldName(keyName));
    if (it != s->keyIndex.end()) {
        // The key keeps its own spelling; only the value changes.
        Line& line = s->lines[it->second];
        // The line is rebuilt without its old blanks: " Key = 1" becomes "Key=2". Later duplicates
        // of the key stay as they are.
        line.text = line.key + "=" + safeValue;
        line.valueAt = line.key.size() + 1;
        return;
    }
    // After the section's last non-blank line, so that blank lines that
    // separate it from the next section stay where they are.
    std::size_t at = s->lines.size();
    // With the lines "a=1" and "", at goes from 2 to 1, and the new key lands before the blank
    // line.
    while (at > 0 && isBlankLine(s->lines[at - 1].text))
        --at;
    Line line;
    line.isKey = true;
    line.key = keyName;
    line.text = keyName + "=" + safeValue;
    line.valueAt = keyName.size() + 1;
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    // Only blank lines moved, and blank lines are never keys.
    indexKey(*s, at);
}

void IniDocument::writeInteger(std::string_view section, std::string_view key, int value)
{
    writeString(section, key, std::to_string(value));
}

void IniDocument::eraseSection(std::string_view section)
{
    const std::string folded = foldName(section);
    const auto before = sections_.size();
    // hasHeader protects section 0: its name is empty, so erasing "" would otherwise remove it.
    std::erase_if(sections_, [&](const Section& s) { return s.hasHeader && foldName(s.name) == folded; });
    if (sections_.size() != before) {
        modified_ = true;
        reindexSections();
    }
}

void IniDocument::deleteKey(std::string_view section, std::string_view key)
{
    Section* s = findSection(section);
    if (!s)
        return;
    auto it = s->keyIndex.find(foldName(key));
    if (it == s->keyIndex.end())
        return;
    s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Lines after the removed one moved up by one, so the index is rebuilt. A later duplicate of
    // the key now becomes the first and is found.
    s->keyIndex.clear();
    for (std::size_t i = 0; i < s->lines.size(); ++i) {
        if (s->lines[i].isKey)
            indexKey(*s, i);
    }
    modified_ = true;
}

} // namespace vendrok::platform
