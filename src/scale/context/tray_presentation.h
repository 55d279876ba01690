#pragma once

#include <string_view>

namespace vendrok::scale {

// The program's icon in the notification area: its picture and hint, and the
// main window hidden there.
class TrayPresentation {
public:
    virtual ~TrayPresentation() = default;

    virtual void showTrayIcon() = 0;
    virtual void hideTrayIcon() = 0;
    // A picture number: 0..20 progress, kTrayServerPicture, kTrayCountdownPicture.
    virtual void setTrayPicture(int picture) = 0;
    virtual void setTrayHint(std::string_view hint) = 0;
    // Draws the text on the tray bitmap and shows it as kTrayCountdownPicture.
    virtual void setTrayCountdownText(std::string_view text) = 0;
    virtual bool trayHidden() const = 0;
    virtual void HideToTray() = 0;
    virtual void RestoreFromTray() = 0;
};

} // namespace vendrok::scale
