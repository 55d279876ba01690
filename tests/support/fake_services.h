#pragma once

#include "scale/context/app_services.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::test {

struct DialogCall {
    std::string title;
    std::string text;
    scale::DialogIcon icon;
    scale::DialogButtons buttons;
    bool centredText;
    scale::AppWindow centreOn;
};

struct DialogAnswer {
    bool result = false;
    scale::DialogResultCode code = scale::DialogResultCode::Escape;
};

// The service interface for tests: records every call in order, keeps what
// was set so that reads give it back, and answers dialogs and file choosers
// from queues the test fills. Values a test wants the "windows" to hold
// (options, connection, scale list, showing windows) are public
// members.
class FakeServices : public scale::AppServices {
public:
    // ---- What the test sets -----------------------------------------------
    scale::ProgramOptions programOptions;
    scale::ConnectionParams connectionParams;
    std::vector<std::string> scaleList{"Весы №1"};
    int selectedScale = 0;
    std::set<scale::AppWindow> showingWindows;
    std::string version = "Vendrok 0.1";
    std::string caption = "Vendrok";

    // Answers of the next dialogs in order; when none is queued, a dialog
    // gives defaultAnswer.
    std::deque<DialogAnswer> dialogAnswers;
    DialogAnswer defaultAnswer;
    void answerYes() { dialogAnswers.push_back({true, scale::DialogResultCode::Yes}); }
    void answerNo() { dialogAnswers.push_back({false, scale::DialogResultCode::No}); }

    // Answers of the next file dialogs; nothing queued means cancelled.
    std::deque<std::optional<std::string>> fileAnswers;

    // Runs inside every pumpEvents, e.g. to press the stop button mid-loop.
    std::function<void()> onPump;

    // ---- What the test reads ----------------------------------------------
    // Every call as "name(arg, arg)", in order.
    std::vector<std::string> calls;
    // Benchmarks switch the record off: it is the test's cost, not the program's.
    bool recordCalls = true;
    // The argument texts of every call to one method, in order.
    std::vector<std::string> callsTo(std::string_view name) const;
    std::size_t countOf(std::string_view name) const;

    std::vector<DialogCall> dialogs;
    std::vector<scale::ProgressGauge> gaugeHistory; // every state the gauge was shown in
    std::vector<std::int32_t> gaugePositions() const;
    int pumpCount = 0;

    bool gaugePercentText = false;
    std::string progressLabel;
    bool progressLabelShown = false;
    std::string goodsStatus = "Товаров: нет данных, сделайте загрузку из файла или из весов";
    bool goodsStatusNoData = true;
    std::string messagesStatus = "Сообщений: нет данных, сделайте загрузку из файла или из весов";
    bool messagesStatusNoData = true;
    std::string connectionDescription;
    std::string applicationTitle = "Vendrok";
    std::string closeButtonCaption = "Закрыть";
    bool mainWindowClosed = false;
    bool busyLook = false;
    bool stopButtonEnabled = false;
    bool closePortEnabled = true;
    bool trayIconShown = false;
    int trayPicture = -1;
    std::string trayHint;
    std::string trayCountdown;
    bool trayIsHidden = false;
    bool infoPlainText = false;
    std::string infoShown; // the file or text last shown in the info window
    std::set<scale::MainTimer> activeTimers;
    struct ErrorBox {
        scale::ErrorBoxHandle handle;
        std::string title;
        std::string text;
    };
    std::vector<ErrorBox> errorBoxes; // the open boxes, oldest first

    // ---- The interface ------------------------------------------------------
    bool ShowDialog(std::string_view title, std::string_view text, scale::DialogIcon icon,
                    scale::DialogButtons buttons, bool centredText, scale::AppWindow centreOn) override;
    scale::DialogResultCode dialogResultCode() const override { return lastCode_; }

    const scale::ProgramOptions& options() const override { return programOptions; }
    void switchOffScaleServer() override;
    scale::ConnectionParams connection() const override { return connectionParams; }

    void setGaugePercentText(bool on) override;
    void setProgressLabel(std::string_view text) override;
    void setProgressLabelVisible(bool visible) override;
    bool progressLabelVisible() const override { return progressLabelShown; }
    void clearActivityLabel() override;

    void setGoodsStatusLine(std::string_view text, bool noData) override;
    std::string goodsStatusLine() const override { return goodsStatus; }
    void setMessagesStatusLine(std::string_view text, bool noData) override;
    std::string messagesStatusLine() const override { return messagesStatus; }
    std::string connectionLine() const override { return connectionDescription; }
    void setConnectionLine(std::string_view text) override;
    std::string versionText() const override { return version; }
    std::string mainCaption() const override { return caption; }
    void setMainCaption(std::string_view text) override;
    void setApplicationTitle(std::string_view text) override;
    void setCloseButtonCaption(std::string_view text) override;
    void closeMainWindow() override;

    void goodsRowRemoved(std::int32_t plu) override;
    void goodsRowsChanged(std::int32_t plu) override;
    void messageRowRemoved(std::int32_t number) override;
    void messageRowsChanged(std::int32_t number) override;

    void enterBusyLook(bool stopEnabled) override;
    void leaveBusyLook() override;
    void setClosePortButtonEnabled(bool enabled) override;
    void bringToFront() override;

    void showTrayIcon() override;
    void hideTrayIcon() override;
    void setTrayPicture(int picture) override;
    void setTrayHint(std::string_view hint) override;
    void setTrayCountdownText(std::string_view text) override;
    bool trayHidden() const override { return trayIsHidden; }
    void HideToTray() override;
    void RestoreFromTray() override;

    void pumpEvents() override;
    void repaintMainWindow() override;
    void repaintHotKeysWindow() override;
    bool isWindowShowing(scale::AppWindow window) const override { return showingWindows.contains(window); }

    void chooseInfoView(bool plainText) override;
    void showInfoInBrowser(const std::filesystem::path& file) override;
    void showInfoText(std::string_view text) override;
    void openDocument(const std::filesystem::path& file) override;

    std::vector<std::string> scaleNames() const override { return scaleList; }
    int selectedScaleIndex() const override { return selectedScale; }
    void selectScale(int index) override;
    void insertScaleEntry(int index, std::string_view name) override;
    void LoadScaleList() override;
    void LoadScaleSettings() override;
    void applyScaleSelection() override;
    void restoreMainWindowSettings() override;

    void setTimerActive(scale::MainTimer timer, bool active) override;
    bool timerActive(scale::MainTimer timer) const override { return activeTimers.contains(timer); }
    std::optional<std::string> chooseFile(scale::FileDialog dialog, std::string_view title) override;
    scale::ErrorBoxHandle showErrorBox(std::string_view title, std::string_view text) override;
    void closeErrorBox(scale::ErrorBoxHandle box) override;

protected:
    void applyConnection(const scale::ConnectionParams& params) override;
    void showGauge(const scale::ProgressGauge& gauge) override;

private:
    template <class... Args> void record(std::string_view name, const Args&... args);
    // Records a one-argument setter and keeps its value.
    template <class Field, class Value>
    void remember(std::string_view name, Field& field, const Value& value);

    scale::DialogResultCode lastCode_ = scale::DialogResultCode::Shown;
    scale::ErrorBoxHandle lastErrorBox_ = scale::kNoErrorBox;
};

} // namespace vendrok::test
