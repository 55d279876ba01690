#include "grid/rtf/rich_text_rtf_reader.h"

#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vendrok::grid {

namespace {

// What the text of a group goes to.
enum class Destination : std::uint8_t { Text, ColorTable, FontTable, Skipped };

// What a group takes over from the one around it and gives up when it closes: in "{\b a}b" the
// second letter is not bold.
struct GroupState {
    Destination destination = Destination::Text;
    // Colour and face stay unset here; emit() fills them into a copy from colorIndex and font.
    RichCharFormat format;
    int colorIndex = 0;      // 0: the automatic colour
    std::optional<int> font; // \f; none: the document's default font
    RichAlignment alignment = RichAlignment::Left;
    int fallbackChars = 1; // \uc: characters standing in for each \u
};

// Destinations whose text is not part of the document.
constexpr std::array<std::string_view, 37> kSkippedDestinations = {
    "stylesheet",   "info",
    "pict",         "object",
    "objdata",      "header",
    "headerl",      "headerr",
    "headerf",      "footer",
    "footerl",      "footerr",
    "footerf",      "footnote",
    "listtable",    "listoverridetable",
    "revtbl",       "rsidtbl",
    "generator",    "xmlnstbl",
    "themedata",    "colorschememapping",
    "latentstyles", "datastore",
    "fldinst",      "pntext",
    "pntxta",       "pntxtb",
    "listtext",     "shp",
    "shpinst",      "nonshppict",
    "bkmkstart",    "bkmkend",
    "template",     "annotation",
    "atnid",
};

// Every one of these sets the same plain underline, as RichCharFormat knows no styles.
constexpr std::array<std::string_view, 17> kUnderlineWords = {
    "ul",    "uld",      "uldash",    "uldashd",    "uldashdd",  "uldb",       "ulhwave", "ulldash", "ulth",
    "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave",
};

struct Special {
    std::string_view word;
    char32_t character;
};
// \line becomes U+2028, a break inside the run, so it starts no new paragraph.
constexpr std::array<Special, 12> kSpecialCharacters = {{
    {"tab", U'\t'},
    {"line", 0x2028},
    {"emdash", 0x2014},
    {"endash", 0x2013},
    {"bullet", 0x2022},
    {"lquote", 0x2018},
    {"rquote", 0x2019},
    {"ldblquote", 0x201C},
    {"rdblquote", 0x201D},
    {"emspace", 0x2003},
    {"enspace", 0x2002},
    {"qmspace", 0x2005},
}};

template <std::size_t N> bool isOneOf(std::string_view word, const std::array<std::string_view, N>& words)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct Refused {
    std::string reason;
};

// Good for one read(): the position is not rewound and finish() moves the text out. The bytes are
// held as a view and must outlive the reader.
class RtfReader {
public:
    explicit RtfReader(std::string_view bytes) : in_(bytes) {}

    RichText read()
    {
        std::size_t start = 0;
        while (start < in_.size() &&
               (in_[start] == ' ' || in_[start] == '\t' || in_[start] == '\r' || in_[start] == '\n'))
            ++start;
        if (in_.substr(start, 5) != "{\\rtf")
            throw Refused{"no {\\rtf at the start"};
        // Reading starts at the brace itself, so the first step pushes the outermost group and
        // state() has an entry from then on. Closing that group returns at once; bytes after it
        // are not looked at.
        pos_ = start;
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                if (closeGroup())
                    return finish();
            } else if (c == '\\') {
                control();
            } else if (c == '\r' || c == '\n') {
                // Line ends of the file are no text.
            } else {
                byte(static_cast<unsigned char>(c));
            }
        }
        throw Refused{"the document ends before its groups close"};
    }

private:
    GroupState& state() { return stack_.back(); }

    void openGroup()
    {
        // 256 open groups are taken, the 257th is refused.
        if (static_cast<int>(stack_.size()) >= kMaxRtfGroupDepth)
            throw Refused{"groups nested too deep"};
        stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
        skipping_ = 0;
        flushSurrogate();
    }

    // True when the outermost group closed.
    bool closeGroup()
    {
        skipping_ = 0;
        // Must come before the pop, so that the replacement character gets the closing group's
        // formatting and destination.
        flushSurrogate();
        // A font entry may end with its group instead of a ";".
        if (!stack_.empty() && stack_.back().destination == Destination::FontTable &&
            stack_.size() == fontEntryDepth_)
            fontEntryDone();
        // Groups inside the colour table inherit its destination, so the table is complete when a
        // group closes whose parent goes elsewhere. Entries of a later \colortbl are then ignored.
        if (!stack_.empty() && stack_.back().destination == Destination::ColorTable &&
            (stack_.size() < 2 || stack_[stack_.size() - 2].destination != Destination::ColorTable))
            colorTableDone_ = true;
        // Saved for finish(), which runs when the stack is already empty.
        if (stack_.size() == 1)
            lastAlignment_ = stack_.back().alignment;
        stack_.pop_back();
        return stack_.empty();
    }

    void control()
    {
        if (pos_ >= in_.size())
            throw Refused{"a backslash ends the document"};
        const char c = in_[pos_];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++pos_;
        switch (c) {
        case '\'': {
            if (pos_ + 2 > in_.size())
                throw Refused{"a \\' escape is cut off"};
            const int high = platform::hexDigitValue(in_[pos_]);
            const int low = platform::hexDigitValue(in_[pos_ + 1]);
            if (high < 0 || low < 0)
                throw Refused{"a \\' escape without two hex digits"};
            pos_ += 2;
            // \'e0 gives 14 * 16 + 0 = 224, which then takes the same way as a raw byte of that
            // value.
            byte(static_cast<unsigned char>(high * 16 + low));
            return;
        }
        case '\\':
        case '{':
        case '}':
            character(static_cast<unsigned char>(c));
            return;
        case '~':
            character(0x00A0);
            return;
        case '_':
            character(0x2011);
            return;
        case '*':
            // Skips the group up to its closing brace, even when a destination known here follows
            // the \*, because word_() ignores nearly everything in a skipped group.
            state().destination = Destination::Skipped;
            return;
        // A backslash before a line end means \par. For CR LF the CR ends the paragraph and read()
        // drops the LF, so the pair counts once.
        case '\r':
        case '\n':
            paragraphEnd();
            return;
        default:
            // \- (optional hyphen), \: and the rest show nothing; they
            // stand for one character of a \u fallback.
            if (skipping_ > 0)
                --skipping_;
            return;
        }
    }

    void controlWord()
    {
        const std::size_t start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_]))
            ++pos_;
        const std::string_view word = in_.substr(start, pos_ - start);
        bool hasParameter = false;
        bool negative = false;
        std::int64_t value = 0;
        // The minus belongs to the word only when a digit follows; otherwise it stays in the input
        // as text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            hasParameter = true;
            // Capped at every digit, so a number of any length overflows neither the 64-bit value
            // nor the int it is cast to, negated or not.
            value = std::min<std::int64_t>(value * 10 + (in_[pos_] - '0'), 0x7FFFFFFF);
            ++pos_;
        }
        // One space ends the word and is no text; a second one is.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        const int parameter = static_cast<int>(negative ? -value : value);
        word_(word, hasParameter, parameter);
    }

    void word_(std::string_view word, bool hasParameter, int parameter)
    {
        if (word == "bin") {
            // Binary data: passed over whatever the group, braces included.
            const std::size_t n = hasParameter && parameter > 0 ? static_cast<std::size_t>(parameter) : 0;
            // pos_ is at most the size here, so the subtraction cannot wrap.
            if (n > in_.size() - pos_)
                throw Refused{"binary data runs past the document"};
            pos_ += n;
            return;
        }
        if (word == "u") {
            unicode(parameter);
            return;
        }
        GroupState& s = state();
        // Comes before the destination words, so that nothing inside a skipped group can turn its
        // text back on.
        if (s.destination == Destination::Skipped)
            return;
        if (word == "colortbl") {
            s.destination = Destination::ColorTable;
            return;
        }
        if (word == "fonttbl") {
            s.destination = Destination::FontTable;
            return;
        }
        if (isOneOf(word, kSkippedDestinations)) {
            s.destination = Destination::Skipped;
            return;
        }
        if (s.destination == Destination::ColorTable) {
            // The components gather in pending_ until the ";": \red255\green128\blue0 goes from
            // 0xFF0000 to 0xFF8000 and stays there. An entry naming no component leaves pending_
            // empty, the automatic colour.
            const int component = std::clamp(parameter, 0, 255);
            if (word == "red")
                pending_ = (pending_.value_or(0) & 0x00FFFF) | (std::uint32_t(component) << 16);
            else if (word == "green")
                pending_ = (pending_.value_or(0) & 0xFF00FF) | (std::uint32_t(component) << 8);
            else if (word == "blue")
                pending_ = (pending_.value_or(0) & 0xFFFF00) | std::uint32_t(component);
            return;
        }
        if (s.destination == Destination::FontTable) {
            // \fN starts the entry of font N; its name runs to the ";".
            if (word == "f") {
                // Stores an entry that had no ";" before the next one begins.
                fontEntryDone();
                fontEntry_ = parameter;
                fontEntryDepth_ = stack_.size();
            } else if (skipping_ > 0) {
                --skipping_;
            }
            return;
        }
        // A bare \b or \b1 switches on, \b0 switches off.
        const bool on = !hasParameter || parameter != 0;
        if (word == "cell" || word == "nestcell") {
            cellEnd();
        } else if (word == "par" || word == "row" || word == "nestrow") {
            paragraphEnd();
        } else if (word == "b") {
            s.format.bold = on;
        } else if (word == "i") {
            s.format.italic = on;
        } else if (isOneOf(word, kUnderlineWords)) {
            s.format.underline = on;
        } else if (word == "ulnone") {
            s.format.underline = false;
        } else if (word == "fs") {
            s.format.halfPoints = parameter > 0 ? std::min(parameter, kMaxRichHalfPoints) : 0;
        } else if (word == "cf") {
            s.colorIndex = std::max(parameter, 0);
        } else if (word == "f") {
            // Kept as a number; emit() looks up the face.
            s.font = parameter;
        } else if (word == "deff") {
            defaultFont_ = parameter;
        } else if (word == "plain") {
            s.format = RichCharFormat{};
            s.colorIndex = 0;
            s.font.reset();
        } else if (word == "pard") {
            s.alignment = RichAlignment::Left;
        } else if (word == "ql") {
            s.alignment = RichAlignment::Left;
        } else if (word == "qc") {
            s.alignment = RichAlignment::Center;
        } else if (word == "qr") {
            s.alignment = RichAlignment::Right;
        } else if (word == "qj") {
            s.alignment = RichAlignment::Justify;
        } else if (word == "uc") {
            s.fallbackChars = std::clamp(parameter, 0, 16);
        } else {
            for (const Special& special : kSpecialCharacters) {
                if (word == special.word) {
                    character(special.character);
                    return;
                }
            }
            // Any other word changes nothing read here, but counts as one
            // character of a \u fallback.
            if (skipping_ > 0)
                --skipping_;
        }
    }

    void unicode(int parameter)
    {
        if (state().destination == Destination::Skipped)
            return;
        const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(parameter));
        if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_ != 0) {
            const char32_t c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
            highSurrogate_ = 0;
            emit(c);
        } else {
            flushSurrogate();
            if (unit >= 0xD800 && unit <= 0xDBFF)
                highSurrogate_ = unit;
            else
                emit(unit >= 0xDC00 && unit <= 0xDFFF ? platform::kReplacementChar : unit);
        }
        skipping_ = state().fallbackChars;
    }

    // A lone high surrogate stands for a character this reader cannot make.
    void flushSurrogate()
    {
        // Goes straight to emit(), past the fallback count, and runs before new text is added so
        // that the order is kept.
        if (highSurrogate_ == 0)
            return;
        highSurrogate_ = 0;
        emit(platform::kReplacementChar);
    }

    // One byte of text in Windows-1251.
    void byte(unsigned char b)
    {
        // ASCII needs no decoding. Higher bytes are read as Windows-1251 whatever \ansicpg or
        // \fcharset says, as both words are passed over.
        if (b < 0x80) {
            character(b);
            return;
        }
        const std::string utf8 = platform::decode(platform::CodePage::Windows1251,
                                                  std::string_view(reinterpret_cast<const char*>(&b), 1));
        std::size_t at = 0;
        character(platform::nextUtf8(utf8, at));
    }

    void character(char32_t c)
    {
        // Must stay first: a fallback character may neither flush a waiting surrogate nor end a
        // table entry.
        if (skipping_ > 0) {
            --skipping_;
            return;
        }
        flushSurrogate();
        if (state().destination == Destination::ColorTable) {
            // An empty entry is stored too, which keeps the indexes right: in ";\red255;" entry 0
            // has no colour and \cf1 finds the red.
            if (c == ';' && !colorTableDone_) {
                colors_.push_back(pending_);
                pending_.reset();
            }
            return;
        }
        if (state().destination == Destination::FontTable && c == ';') {
            fontEntryDone();
            return;
        }
        emit(c);
    }

    void emit(char32_t c)
    {
        // Last stop for every character, where those of skipped groups and those a run or face
        // cannot hold are dropped.
        const GroupState& s = state();
        if (s.destination == Destination::FontTable) {
            if (fontEntry_ && isFontFaceCharacter(c))
                platform::appendUtf8(fontName_, c);
            return;
        }
        if (s.destination != Destination::Text || !isRichTextCharacter(c))
            return;
        RichCharFormat format = s.format;
        // Index 0 stays automatic even if the table gives it a colour, and an index past the
        // table's end leaves the text without one.
        if (s.colorIndex > 0 && static_cast<std::size_t>(s.colorIndex) < colors_.size())
            format.color = colors_[static_cast<std::size_t>(s.colorIndex)];
        // The default font steps in only when the group names no font; a number missing from the
        // table leaves the face empty.
        if (const std::optional<int> font = s.font ? s.font : defaultFont_) {
            const auto face = fonts_.find(*font);
            if (face != fonts_.end())
                format.face = face->second;
        }
        std::string utf8;
        // Pays out the tabs owed: "a\cell\cell b\cell\row" owes two when b arrives, making "a",
        // two tabs and "b". The tab of the last cell is dropped by \row.
        utf8.assign(static_cast<std::size_t>(cellsBefore_), '\t');
        cellsBefore_ = 0;
        platform::appendUtf8(utf8, c);
        RichParagraph& paragraph = text_.paragraphs.back();
        paragraph.alignment = s.alignment;
        paragraph.append(utf8, format);
    }

    void paragraphEnd()
    {
        if (skipping_ > 0) {
            --skipping_;
            return;
        }
        flushSurrogate();
        if (state().destination != Destination::Text)
            return;
        cellsBefore_ = 0;
        // The alignment in force at the mark wins over the one emit() set with the text.
        text_.paragraphs.back().alignment = state().alignment;
        // Opened at once, so paragraphs.back() exists for whatever comes next, and text ending in
        // \par leaves an empty last paragraph.
        text_.paragraphs.emplace_back();
    }

    // A table's cells keep apart: the next cell's text starts after a tab
    // for each cell ended before it. The row's end ends the paragraph, so
    // the cells at its end add none.
    void cellEnd()
    {
        if (skipping_ > 0) {
            --skipping_;
            return;
        }
        if (state().destination == Destination::Text)
            ++cellsBefore_;
    }

    // The font entry being read, if any, takes the name read so far.
    void fontEntryDone()
    {
        // Without an open entry this just clears the name, so a ";" and the closing brace after it
        // may both call it. A repeated number replaces the earlier face.
        if (fontEntry_)
            fonts_[*fontEntry_] = platform::trim(fontName_);
        fontEntry_.reset();
        fontName_.clear();
    }

    RichText finish()
    {
        // A last paragraph without text takes the alignment in force when
        // the document closes.
        if (text_.paragraphs.back().runs.empty())
            text_.paragraphs.back().alignment = lastAlignment_;
        // A member is not moved by a plain return; without std::move the whole text would be
        // copied.
        return std::move(text_);
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    std::vector<GroupState> stack_;
    RichText text_;
    // Indexed by \cf number; an entry without a value is the automatic colour.
    std::vector<std::optional<std::uint32_t>> colors_;
    std::optional<std::uint32_t> pending_;
    bool colorTableDone_ = false;
    std::map<int, std::string> fonts_; // face names by font number
    std::optional<int> defaultFont_;   // \deff
    std::optional<int> fontEntry_;     // the font table's entry being read
    std::size_t fontEntryDepth_ = 0;   // the depth of the group it began in
    std::string fontName_;
    int skipping_ = 0;
    // First half of a surrogate pair waiting for its second; 0 when none waits.
    char32_t highSurrogate_ = 0;
    int cellsBefore_ = 0; // cells ended since the last text in this row
    RichAlignment lastAlignment_ = RichAlignment::Left;
};

} // namespace

RichTextReadResult readRichTextRtf(std::string_view bytes)
{
    // Turns a refusal into an empty text with its reason; other exceptions, such as a failed
    // allocation, pass through to the caller.
    try {
        RtfReader reader(bytes);
        return {reader.read(), {}};
    } catch (const Refused& refused) {
        return {std::nullopt, refused.reason};
    }
}

} // namespace vendrok::grid
