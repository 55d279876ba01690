/*
 * Turns the operation log or a report on disk into what the info window shows. With CB_TXT_Log
 * off, ShowInfoPage hands the browser the file's path. With it on, LoadLogIntoMemo decodes the
 * bytes chosen by readShownPart, and stripLogMarkup reduces them to plain text. The stripping goes
 * by literal tags, so its lists have to follow what log_html and the reports write.
 */
#include "scale/log/info_window.h"

#include "scale/context/info_display.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_html.h"
#include "scale/log/replace_all_text.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/text_utils.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include <sys/types.h>

namespace vendrok::scale {

namespace {

// The report header's contact link; its target is whatever the report chose.
constexpr std::string_view kLinkOpening = "<A HRef=";

// Cuts from each link opening through its closing bracket, or to the end of the text when there is
// none. The opening has 8 characters, so after a cut at 20 the search resumes at 13, the first
// place where text from both sides could form a new one.
std::string removeLinkOpenings(std::string text)
{
    // Each search goes on where the last opening was taken out: a new one can
    // only span the place where the text closed up.
    for (std::size_t at = findIgnoringAsciiCase(text, kLinkOpening); at != std::string::npos;
         at = findIgnoringAsciiCase(text, kLinkOpening,
                                    at >= kLinkOpening.size() ? at - kLinkOpening.size() + 1 : 0)) {
        const std::size_t end = text.find('>', at);
        text.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
    }
    return text;
}

} // namespace

std::string stripLogMarkup(std::string_view html)
{
    // In this order: the log's own markup, the report's, then its layout tags.
    static constexpr std::array<std::string_view, 13> kLogMarkup = {"<DIV NOWRAP>",
                                                                    "<FONT COLOR=RED>",
                                                                    "<FONT COLOR=Green>",
                                                                    "<FONT COLOR=Blue>",
                                                                    "<FONT COLOR=DarkBlue>",
                                                                    "</FONT>",
                                                                    "<B>",
                                                                    "</B>",
                                                                    "<BR>",
                                                                    "</DIV>",
                                                                    kLogHeaderMeta,
                                                                    kLogHeaderScript,
                                                                    "<BODY BGCOLOR=#a9a9a9>"};
    static constexpr std::array<std::string_view, 7> kCellTags = {"</A>",  "<TR>", "</TR>", "<TD>",
                                                                  "</TD>", "<TH>", "</TH>"};
    static constexpr std::array<std::string_view, 12> kReportTags = {
        "<DIV ALIGN=CENTER>",
        "<DIV ALIGN=RIGHT>",
        "<TABLE BORDER BGCOLOR=#d3d3d3 CELLPADDING=3>",
        "<TR bgcolor=#ccccff>",
        "<TH COLSPAN=2>",
        "<BIG>",
        "<Small>",
        "<I>",
        "<H2 ALIGN=CENTER>",
        "</H2>",
        "<TABLE>",
        "</TABLE>"};
    auto removeAll = [](std::string text, const auto& tags) {
        for (std::string_view tag : tags)
            text = ReplaceAllText(text, tag, "");
        return text;
    };
    // The line break tags need no substitute, because the CR LF that ends each log line stays in
    // the text.
    std::string text = removeAll(ReplaceAllText(html, "&nbsp", "   "), kLogMarkup);
    text = removeAll(removeLinkOpenings(std::move(text)), kCellTags);
    // Aligned cells leave a space, so that a value does not run into the cell before it.
    text = ReplaceAllText(text, "<TD ALIGN=RIGHT>", " ");
    text = ReplaceAllText(text, "<TD ALIGN=CENTER>", " ");
    // Entities are decoded last: done earlier, a tag quoted from outside data would turn into real
    // markup and be stripped with the program's own.
    return plainFromLogText(removeAll(std::move(text), kReportTags));
}

namespace {

struct ClosedFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, ClosedFile>;

// Reads exactly count bytes or fails, as when the file shrank after it was measured; out is then
// not to be used. A count of 0 succeeds, so an empty file is no error.
bool readAt(std::FILE* f, std::uintmax_t from, std::size_t count, std::string& out)
{
    out.resize(count);
    return ::fseeko(f, static_cast<off_t>(from), SEEK_SET) == 0 &&
           std::fread(out.data(), 1, count, f) == count;
}

std::optional<std::uintmax_t> sizeOf(std::FILE* f)
{
    if (::fseeko(f, 0, SEEK_END) != 0)
        return std::nullopt;
    const off_t size = ::ftello(f);
    return size < 0 ? std::nullopt : std::optional<std::uintmax_t>(static_cast<std::uintmax_t>(size));
}

constexpr std::string_view kLogLineOpening = "<DIV NOWRAP>";
// A log's header is its first two lines; a longer search means no log.
constexpr std::size_t kHeaderSearch = 4096;

} // namespace

std::optional<ShownFilePart> readShownPart(const std::filesystem::path& file, std::size_t maxBytes)
{
    const File f(std::fopen(file.c_str(), "rb"));
    if (!f)
        return std::nullopt;
    const auto size = sizeOf(f.get());
    if (!size)
        return std::nullopt;
    ShownFilePart part;
    part.fileSize = *size;
    // With 200000 bytes and a limit of 131072 the tail starts at 68926, two bytes before the last
    // 131072. With a file one byte over the limit only 1 is taken off, so the unsigned start stops
    // at 0 instead of wrapping.
    if (*size > maxBytes) {
        std::string head;
        std::string tail;
        // The tail starts with the line end before the last maxBytes, so that
        // a line beginning right there is seen as whole.
        const std::uintmax_t tailStart =
            *size - maxBytes - std::min<std::uintmax_t>(kCrLf.size(), *size - maxBytes);
        if (!readAt(f.get(), 0, static_cast<std::size_t>(std::min<std::uintmax_t>(kHeaderSearch, *size)),
                    head) ||
            !readAt(f.get(), tailStart, static_cast<std::size_t>(*size - tailStart), tail))
            return std::nullopt;
        const std::size_t header = head.find(kLogLineOpening);
        const std::size_t firstWhole = tail.find(std::string(kCrLf) + std::string(kLogLineOpening));
        // Without both marks the whole file is read below; a failed read above gives up instead.
        if (header != std::string::npos && firstWhole != std::string::npos) {
            part.bytes = head.substr(0, header);
            // Skips the matched CR LF. The header ends at the file's first line opening, so no
            // byte appears twice even when the tail reaches back into the header.
            part.bytes.append(tail, firstWhole + kCrLf.size());
            return part;
        }
    }
    if (!readAt(f.get(), 0, static_cast<std::size_t>(*size), part.bytes))
        return std::nullopt;
    return part;
}

// A start equal to the size gives an empty string, nothing new; a file now shorter than the start,
// as after a cut of the log, gives no value.
std::optional<std::string> readFileFrom(const std::filesystem::path& file, std::uintmax_t from)
{
    const File f(std::fopen(file.c_str(), "rb"));
    if (!f)
        return std::nullopt;
    const auto size = sizeOf(f.get());
    std::string bytes;
    if (!size || *size < from || !readAt(f.get(), from, static_cast<std::size_t>(*size - from), bytes))
        return std::nullopt;
    return bytes;
}

// The part is chosen in bytes before decoding; Windows-1251 has one byte per character, so no cut
// can split one.
std::optional<std::string> LoadLogIntoMemo(const std::filesystem::path& file)
{
    const auto part = readShownPart(file);
    if (!part)
        return std::nullopt;
    return platform::fromCp1251(part->bytes);
}

// Works from the file on disk, so OperationLog flushes its lines before calling this. If the
// memo's file cannot be read, showInfoText is not called.
void ShowInfoPage(ScaleContext& context, const std::filesystem::path& file)
{
    if (!context.optionsSource.options().CB_TXT_Log) {
        context.info.showInfoInBrowser(file);
        return;
    }
    if (const auto text = LoadLogIntoMemo(file))
        context.info.showInfoText(stripLogMarkup(*text));
}

void ShowLogView(ScaleContext& context)
{
    context.info.chooseInfoView(context.optionsSource.options().CB_TXT_Log);
}

} // namespace vendrok::scale
