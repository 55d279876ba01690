#include "scale/log/info_window.h"

#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_html.h"
#include "scale/log/replace_all_text.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/text_utils.h"

#include <array>

namespace vendrok::scale {

namespace {

// The report header's contact link; its target is whatever the report chose.
constexpr std::string_view kLinkOpening = "<A HRef=";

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
    std::string text = removeAll(ReplaceAllText(html, "&nbsp", "   "), kLogMarkup);
    text = removeAll(removeLinkOpenings(std::move(text)), kCellTags);
    text = ReplaceAllText(text, "<TD ALIGN=RIGHT>", " ");
    text = ReplaceAllText(text, "<TD ALIGN=CENTER>", " ");
    return plainFromLogText(removeAll(std::move(text), kReportTags));
}

std::optional<std::string> LoadLogIntoMemo(const std::filesystem::path& file)
{
    const auto bytes = platform::readFile(file.string());
    if (!bytes)
        return std::nullopt;
    return platform::fromCp1251(*bytes);
}

void ShowInfoPage(ScaleContext& context, const std::filesystem::path& file)
{
    if (!context.services.options().CB_TXT_Log) {
        context.services.showInfoInBrowser(file);
        return;
    }
    if (const auto text = LoadLogIntoMemo(file))
        context.services.showInfoText(stripLogMarkup(*text));
}

void ShowLogView(ScaleContext& context)
{
    context.services.chooseInfoView(context.services.options().CB_TXT_Log);
}

} // namespace vendrok::scale
