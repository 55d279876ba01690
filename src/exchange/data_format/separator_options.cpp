#include "exchange/data_format/separator_options.h"

#include "platform/code_page.h"
#include "platform/date_format.h"
#include "platform/utf8.h"
#include "scale/context/program_options.h"
#include "scale/context/scale_context.h"
#include "scale/records/record_text.h"

namespace vendrok::exchange {
namespace {

using scale::ProgramOptions;

// What the two fields hold at first, and take back when left with a
// character the lines cannot carry.
const ProgramOptions& defaults()
{
    static const ProgramOptions options;
    return options;
}

// The first character of an option's text; 0 for an empty text.
char32_t firstChar(std::string_view text)
{
    std::size_t pos = 0;
    return text.empty() ? 0 : platform::nextUtf8(text, pos);
}

// The characters a written date and time hold besides digits, taken from the
// writers' own formatting (a date-time with a time of day is written with both).
bool inWrittenDateTime(char32_t c)
{
    static const std::u32string kDateTimeChars = [] {
        std::u32string chars;
        for (const char32_t d : platform::toU32(platform::dateTimeToText(45000.5)))
            if ((d < U'0' || d > U'9') && chars.find(d) == std::u32string::npos)
                chars += d;
        return chars;
    }();
    return kDateTimeChars.find(c) != std::u32string::npos;
}

// Characters every written file gets wrong whatever they mark: "?" stands
// for each character the file's code page lacks, and such a character is
// itself written as "?".
bool lostInTheCodePage(char32_t c)
{
    return c == U'?' || platform::windows1251Code(c) < 0;
}

// Whether the written lines can carry the first character of `separator` as
// their field separator while names break at `marker`. Only what never
// stands in a written line for anything else can: not a blank or a line
// break (the loader trims them off the line that announces the separator),
// no digit, minus sign or character of a written date or time (numbers and
// dates would be split), no "/" (the comment mark: a line holding "//" is
// searched for the separator keywords), none lost in the code page, and not
// the marker.
bool fieldSeparatorFits(std::string_view separator, std::string_view marker)
{
    const char32_t c = firstChar(separator);
    if (c == 0 || c == U' ' || c == U'\r' || c == U'\n')
        return false;
    if ((c >= U'0' && c <= U'9') || c == U'-' || c == U'/' || inWrittenDateTime(c) || lostInTheCodePage(c))
        return false;
    return c != firstChar(marker);
}

// Whether the names of the written lines can break at the first character of
// `marker` while fields end at `separator`.
bool lineMarkerFits(std::string_view marker, std::string_view separator)
{
    // What a written name holds as a blank, it holds no marker of.
    const std::string_view first = platform::utf8Left(marker, 1);
    return !first.empty() && !lostInTheCodePage(firstChar(first)) &&
           scale::SanitizeText(first, separator) == first;
}

} // namespace

void settleFieldSeparator(DataSeparators& separators)
{
    if (fieldSeparatorFits(separators.field, separators.marker))
        return;
    separators.field = defaults().Separator;
    if (!lineMarkerFits(separators.marker, separators.field))
        separators.marker = defaults().SepEnter;
}

void settleLineMarker(DataSeparators& separators)
{
    if (lineMarkerFits(separators.marker, separators.field))
        return;
    separators.marker = defaults().SepEnter;
    if (!fieldSeparatorFits(separators.field, separators.marker))
        separators.field = defaults().Separator;
}

DataSeparators settledSeparators(const ProgramOptions& options)
{
    DataSeparators separators{std::string(platform::utf8Left(options.Separator, 1)),
                              std::string(platform::utf8Left(options.SepEnter, 1))};
    settleFieldSeparator(separators);
    settleLineMarker(separators);
    return separators;
}

void takeFieldSeparatorFromOptions(scale::ScaleContext& ctx, const ProgramOptions& options)
{
    ctx.FieldSeparator = settledSeparators(options).field;
}

void takeLineMarkerFromOptions(scale::ScaleContext& ctx, const ProgramOptions& options)
{
    ctx.LineMarker = settledSeparators(options).marker;
}

} // namespace vendrok::exchange
