#pragma once

#include <filesystem>
#include <string_view>

namespace vendrok::scale {

// Where reports and exchange texts are shown to the operator: the info
// window, or the desktop's own viewer.
class InfoDisplay {
public:
    virtual ~InfoDisplay() = default;

    // The view: embedded browser (false) or plain text (true).
    virtual void chooseInfoView(bool plainText) = 0;
    virtual void showInfoInBrowser(const std::filesystem::path& file) = 0;
    virtual void showInfoText(std::string_view text) = 0;
    // Opens a document with the desktop's handler.
    virtual void openDocument(const std::filesystem::path& file) = 0;
};

} // namespace vendrok::scale
