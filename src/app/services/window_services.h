#pragma once

#include "scale/context/window_roles.h"

#include <QElapsedTimer>
#include <QPointer>

#include <map>
#include <optional>

class QWidget;

namespace vendrok::app {

class ErrorBoxes;
class Program;

// The roles through which the scale and exchange code reach the windows,
// carried out by the real windows: every value is read from the window's
// controls at the moment it is asked for. One object plays them all, since
// progress, tray and status share the pace at which the windows get a turn.
class WindowServices final : public scale::OperatorPrompts,
                             public scale::JobProgress,
                             public scale::StatusPresentation,
                             public scale::TrayPresentation,
                             public scale::ScaleList,
                             public scale::ConnectionSettings,
                             public scale::OptionsSource,
                             public scale::TableWindows,
                             public scale::InfoDisplay,
                             public scale::MainWindowControl {
public:
    explicit WindowServices(Program& program);
    ~WindowServices() override;

    scale::WindowRoles roles()
    {
        return {*this, *this, *this, *this, *this, *this, *this, *this, *this, *this};
    }

    // The windows that dialogs centre on and that the scale server asks
    // about; each window registers itself when it is made.
    void registerWindow(scale::AppWindow which, QWidget* window);
    QWidget* window(scale::AppWindow which) const;

    bool ShowDialog(std::string_view title, std::string_view text, scale::DialogIcon icon,
                    scale::DialogButtons buttons, bool centredText, scale::AppWindow centreOn) override;
    scale::DialogResultCode dialogResultCode() const override;

    const scale::ProgramOptions& options() const override;
    void switchOffScaleServer() override;
    scale::ConnectionParams connection() const override;

    void setGaugePercentText(bool on) override;
    void setProgressLabel(std::string_view text) override;
    void setProgressLabelVisible(bool visible) override;
    bool progressLabelVisible() const override;
    void clearActivityLabel() override;

    void setGoodsStatusLine(std::string_view text, bool noData) override;
    std::string goodsStatusLine() const override;
    void setMessagesStatusLine(std::string_view text, bool noData) override;
    std::string messagesStatusLine() const override;
    std::string connectionLine() const override;
    void setConnectionLine(std::string_view text) override;
    std::string versionText() const override;
    std::string mainCaption() const override;
    void setMainCaption(std::string_view text) override;
    void setApplicationTitle(std::string_view text) override;
    void setCloseButtonCaption(std::string_view text) override;
    void closeMainWindow() override;

    void goodsRowRemoved(std::int32_t plu) override;
    void goodsRowsChanged(std::int32_t plu) override;
    void messageRowRemoved(std::int32_t number) override;
    void messageRowsChanged(std::int32_t number) override;

    void enterBusyLook(bool stopButtonEnabled) override;
    void leaveBusyLook() override;
    void setClosePortButtonEnabled(bool enabled) override;
    void bringToFront() override;

    void showTrayIcon() override;
    void hideTrayIcon() override;
    void setTrayPicture(int picture) override;
    void setTrayHint(std::string_view hint) override;
    void setTrayCountdownText(std::string_view text) override;
    bool trayHidden() const override;
    void HideToTray() override;
    void RestoreFromTray() override;

    void pumpEvents() override;
    void repaintMainWindow() override;
    void repaintHotKeysWindow() override;
    bool isWindowShowing(scale::AppWindow window) const override;
    bool modalWindowShowing() const override;
    // The same for a window that is modal itself (an editor): whether a modal
    // window other than it shows, over it (a question it asked, a window it
    // opened). None stands for no window: any modal window counts.
    bool modalWindowShowingOver(const QWidget* window) const;

    void chooseInfoView(bool plainText) override;
    void showInfoInBrowser(const std::filesystem::path& file) override;
    void showInfoText(std::string_view text) override;
    void openDocument(const std::filesystem::path& file) override;

    std::vector<std::string> scaleNames() const override;
    int selectedScaleIndex() const override;
    void selectScale(int index) override;
    void insertScaleEntry(int index, std::string_view name) override;
    void LoadScaleList() override;
    void LoadScaleSettings() override;
    void applyScaleSelection() override;
    void restoreMainWindowSettings() override;

    void setTimerActive(scale::MainTimer timer, bool active) override;
    bool timerActive(scale::MainTimer timer) const override;
    std::optional<std::string> chooseFile(scale::FileDialog dialog, std::string_view title) override;
    scale::ErrorBoxHandle showErrorBox(std::string_view title, std::string_view text) override;
    void closeErrorBox(scale::ErrorBoxHandle box) override;
    // The program closes: no error box stays behind.
    void closeAllErrorBoxes();

protected:
    void applyConnection(const scale::ConnectionParams& params) override;
    void showGauge(const scale::ProgressGauge& gauge) override;

private:
    // Whether the windows get their turn now (see pumpEvents). In a bulk
    // transfer a turn comes every so often, opened by the event pump (which
    // every frame sent calls) so that the clock is read once per exchange,
    // and each kind of window work (its last turn kept in `lastTurn`) takes
    // it once: their paints fall into one pass rather than one pass each.
    bool windowsTurnDue(int& lastTurn, bool opensTurn = false);
    // Puts the waiting progress label and tray hint on show.
    void showPendingProgressTexts();

    Program& program_;
    QElapsedTimer turnClock_;
    int turn_ = 0;
    int pumpTurn_ = -1;
    int repaintTurn_ = -1;
    int gaugeTurn_ = -1;
    // Kept as given and turned into window text only when shown.
    std::optional<std::string> pendingProgressLabel_;
    std::optional<std::string> pendingTrayHint_;
    // Whether the activity label has its resting colour (see clearActivityLabel).
    bool activityLabelClear_ = false;
    std::map<scale::AppWindow, QPointer<QWidget>> windows_;
    std::unique_ptr<ErrorBoxes> errorBoxes_;
    std::string applicationTitle_;
};

} // namespace vendrok::app
