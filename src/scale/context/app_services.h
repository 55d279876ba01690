#pragma once

#include "scale/context/app_service_kinds.h"
#include "scale/context/program_options.h"
#include "scale/context/progress_gauge.h"
#include "scale/link/connection_params.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::scale {

// Everything scale and exchange code needs of the application windows. The
// app implements it with the real windows; tests use a recording fake. Values
// are read at the moment of use: nothing here caches what a window shows.
//
// Rules kept in one place (gauge clamping, "yes means both say yes", the
// bounds of connection values) are plain members that call the virtual ones.
class AppServices {
public:
    virtual ~AppServices() = default;

    // ---- The program-wide dialog ----------------------------------------

    // Shows the modal dialog. True when it closed with the yes result; false
    // at once, showing nothing, while another such dialog is showing. Sets the
    // result code.
    virtual bool ShowDialog(std::string_view title, std::string_view text, DialogIcon icon,
                            DialogButtons buttons, bool centredText, AppWindow centreOn) = 0;
    virtual DialogResultCode dialogResultCode() const = 0;

    // A question acted on only when the dialog says yes and "Да" was really
    // pressed.
    bool askYes(std::string_view title, std::string_view text, AppWindow centreOn,
                DialogButtons buttons = DialogButtons::YesNo, bool centredText = true)
    {
        return ShowDialog(title, text, DialogIcon::Question, buttons, centredText, centreOn) &&
               dialogResultCode() == DialogResultCode::Yes;
    }

    // ---- Options and connection parameters ------------------------------

    // Valid until an option changes: a caller that keeps them takes a copy.
    virtual const ProgramOptions& options() const = 0;
    // Switches the scale-server option off, saves the options window's
    // settings and re-applies the server controls (which re-arms
    // MainTimer::ServerStartStop).
    virtual void switchOffScaleServer() = 0;

    virtual ConnectionParams connection() const = 0;
    // Writes the parameters into the connection window; numeric values are
    // held within their bounds as the window's fields hold them.
    void setConnection(const ConnectionParams& params) { applyConnection(params.clamped()); }
    void setTimeOut(std::int32_t ms) { setConnectionField(&ConnectionParams::CAS_TimeOut, ms); }
    void setDepartment(std::int32_t department)
    {
        setConnectionField(&ConnectionParams::CAS_Department, department);
    }
    void setSprNumChar(std::int32_t chars) { setConnectionField(&ConnectionParams::CAS_SprNumChar, chars); }

    // ---- Progress -------------------------------------------------------

    void SetGaugeRange(std::int32_t min, std::int32_t max)
    {
        gauge_.setRange(min, max);
        showGauge(gauge_);
    }
    void setGaugePosition(std::int32_t position)
    {
        gauge_.setPosition(position);
        showGauge(gauge_);
    }
    const ProgressGauge& gauge() const { return gauge_; }
    // The gauge's percentage text (Gauge1.ShowText).
    virtual void setGaugePercentText(bool on) = 0;

    // The progress label over the gauge (Label4).
    virtual void setProgressLabel(std::string_view text) = 0;
    virtual void setProgressLabelVisible(bool visible) = 0;
    virtual bool progressLabelVisible() const = 0;

    // The activity label (Label1): emptied and given its resting colour.
    virtual void clearActivityLabel() = 0;

    // ---- Status and description lines -----------------------------------

    // The goods and messages status lines (Label7, Label8), which the table
    // windows also take as their captions. noData: the set is empty (shown
    // in the warning colour).
    virtual void setGoodsStatusLine(std::string_view text, bool noData) = 0;
    virtual std::string goodsStatusLine() const = 0;
    virtual void setMessagesStatusLine(std::string_view text, bool noData) = 0;
    virtual std::string messagesStatusLine() const = 0;

    // The connection description line of the main window (Label2).
    virtual std::string connectionLine() const = 0;
    virtual void setConnectionLine(std::string_view text) = 0;

    // The version label (Label5).
    virtual std::string versionText() const = 0;

    virtual std::string mainCaption() const = 0;
    virtual void setMainCaption(std::string_view text) = 0;
    virtual void setApplicationTitle(std::string_view text) = 0;
    // The close button (Button1), which counts down after a command-line job.
    virtual void setCloseButtonCaption(std::string_view text) = 0;
    virtual void closeMainWindow() = 0;

    // ---- Table windows --------------------------------------------------
    // The sets change in scale code; these tell the table windows, which act
    // only while they are showing.

    // One record left the goods set: delete its row.
    virtual void goodsRowRemoved(std::int32_t plu) = 0;
    // The goods set changed: rebuild the rows from it and make the PLU's row
    // current when it is there, keeping the window's position.
    virtual void goodsRowsChanged(std::int32_t plu) = 0;
    virtual void messageRowRemoved(std::int32_t number) = 0;
    virtual void messageRowsChanged(std::int32_t number) = 0;

    // ---- Busy look ------------------------------------------------------

    // Remembers the focused control, disables what could start another
    // operation (buttons, actions, menus, scale list), enables the tray menu's
    // stop item, shows the stop button (enabled and focused only when
    // stopButtonEnabled) and the busy cursor.
    virtual void enterBusyLook(bool stopButtonEnabled) = 0;
    // The reverse: controls enabled, stop button hidden, tray stop item
    // disabled, focus back, normal cursor.
    virtual void leaveBusyLook() = 0;
    // The close-port button (Button4).
    virtual void setClosePortButtonEnabled(bool enabled) = 0;
    // Brings the application window to the top and into the foreground.
    virtual void bringToFront() = 0;

    // ---- Tray icon ------------------------------------------------------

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

    // ---- Events, painting, windows --------------------------------------

    // Lets pending window messages run (the stop buttons set AbortFlag there).
    virtual void pumpEvents() = 0;
    // Carries out the main window's pending paints at once.
    virtual void repaintMainWindow() = 0;
    // Repaints the hot-key window when it is showing.
    virtual void repaintHotKeysWindow() = 0;
    virtual bool isWindowShowing(AppWindow window) const = 0;

    // ---- Info window ----------------------------------------------------

    // The view: embedded browser (false) or plain-text memo (true).
    virtual void chooseInfoView(bool plainText) = 0;
    virtual void showInfoInBrowser(const std::filesystem::path& file) = 0;
    virtual void showInfoText(std::string_view text) = 0;
    // Opens a document with the desktop's handler.
    virtual void openDocument(const std::filesystem::path& file) = 0;

    // ---- Scale list -----------------------------------------------------

    // The names in list order.
    virtual std::vector<std::string> scaleNames() const = 0;
    // -1 when none is selected.
    virtual int selectedScaleIndex() const = 0;
    std::string selectedScaleName() const
    {
        const auto names = scaleNames();
        const int i = selectedScaleIndex();
        return i >= 0 && static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)]
                                                                    : std::string();
    }
    // Selects an entry without loading its settings.
    virtual void selectScale(int index) = 0;
    virtual void insertScaleEntry(int index, std::string_view name) = 0;
    // Rebuilds the list from the scale files of the program folder.
    virtual void LoadScaleList() = 0;
    // Loads the selected scale's settings file into the connection window.
    virtual void LoadScaleSettings() = 0;
    // What choosing an entry does: load its settings, close the link, show
    // the connection description.
    virtual void applyScaleSelection() = 0;
    // Re-reads the main window's stored settings (selects the last used scale
    // and loads its connection parameters).
    virtual void restoreMainWindowSettings() = 0;

    // ---- Timers, file dialogs, error box --------------------------------

    // Starts (restarts) or stops a main-window timer.
    virtual void setTimerActive(MainTimer timer, bool active) = 0;
    virtual bool timerActive(MainTimer timer) const = 0;

    // Shows a file dialog; empty title keeps the dialog's current one.
    // The chosen file, or nothing when cancelled.
    virtual std::optional<std::string> chooseFile(FileDialog dialog, std::string_view title) = 0;

    // The scale server's error box: shown by the GUI thread, on top of every
    // window, without holding anything up. Its handle closes exactly that box
    // later (another box of the same title stays); closing a box the operator
    // closed already, or kNoErrorBox, does nothing.
    virtual ErrorBoxHandle showErrorBox(std::string_view title, std::string_view text) = 0;
    virtual void closeErrorBox(ErrorBoxHandle box) = 0;

protected:
    virtual void applyConnection(const ConnectionParams& params) = 0;
    virtual void showGauge(const ProgressGauge& gauge) = 0;

private:
    void setConnectionField(std::int32_t ConnectionParams::*field, std::int32_t value)
    {
        auto params = connection();
        params.*field = value;
        setConnection(params);
    }

    ProgressGauge gauge_;
};

} // namespace vendrok::scale
