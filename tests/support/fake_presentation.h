/*
 * Stands in for the program's status lines, tray, table windows, info window and main window. Each
 * fake implements one interface and inherits the recording helper, so calls that change or
 * announce something go to a log if one was attached with recordInto, and are otherwise dropped.
 * The resulting state sits in public fields, which tests may also set beforehand to steer what the
 * getters answer. Several fakes can share one log, which then shows the order of calls between
 * them. The fakes keep a plain pointer to that log, so it must outlive their use.
 */
#pragma once

#include "scale/context/info_display.h"
#include "scale/context/main_window_control.h"
#include "scale/context/status_presentation.h"
#include "scale/context/table_windows.h"
#include "scale/context/tray_presentation.h"
#include "support/fake_call_log.h"

#include <set>
#include <string>

namespace vendrok::test {

// The status lines, as the windows would show them.
class FakeStatus final : public scale::StatusPresentation, public RecordingFake {
public:
    // Text and flag start out agreeing that nothing is loaded, so code that runs before the first
    // load sees a consistent state.
    std::string goodsStatus = "Товаров: нет данных, сделайте загрузку из файла или из весов";
    bool goodsStatusNoData = true;
    std::string messagesStatus = "Сообщений: нет данных, сделайте загрузку из файла или из весов";
    bool messagesStatusNoData = true;
    std::string connectionDescription;
    std::string version = "Vendrok 0.1";
    std::string caption = "Vendrok";
    std::string applicationTitle = "Vendrok";

    void setGoodsStatusLine(std::string_view text, bool noData) override;
    // Getters leave no trace in the log, so a test that counts calls is not disturbed by reads.
    std::string goodsStatusLine() const override { return goodsStatus; }
    void setMessagesStatusLine(std::string_view text, bool noData) override;
    std::string messagesStatusLine() const override { return messagesStatus; }
    std::string connectionLine() const override { return connectionDescription; }
    void setConnectionLine(std::string_view text) override
    {
        // remember logs the text and then builds an owned string from the view, so the field stays
        // valid after the caller's text is gone.
        remember("setConnectionLine", connectionDescription, text);
    }
    std::string versionText() const override { return version; }
    std::string mainCaption() const override { return caption; }
    void setMainCaption(std::string_view text) override { remember("setMainCaption", caption, text); }
    void setApplicationTitle(std::string_view text) override
    {
        remember("setApplicationTitle", applicationTitle, text);
    }
};

// The icon and the hidden state are independent: HideToTray leaves trayIconShown alone, and
// hideTrayIcon leaves trayIsHidden alone.
class FakeTray final : public scale::TrayPresentation, public RecordingFake {
public:
    bool trayIconShown = false;
    // Stays -1 until a picture or a countdown is set.
    int trayPicture = -1;
    std::string trayHint;
    std::string trayCountdown;
    bool trayIsHidden = false;

    void showTrayIcon() override
    {
        record("showTrayIcon");
        trayIconShown = true;
    }
    void hideTrayIcon() override;
    void setTrayPicture(int picture) override { remember("setTrayPicture", trayPicture, picture); }
    void setTrayHint(std::string_view hint) override { remember("setTrayHint", trayHint, hint); }
    void setTrayCountdownText(std::string_view text) override;
    bool trayHidden() const override { return trayIsHidden; }
    void HideToTray() override;
    void RestoreFromTray() override;
};

// The table windows: which of the program's windows show, and what they were
// told of the sets.
class FakeTableWindows final : public scale::TableWindows, public RecordingFake {
public:
    // Filled by the test, as no method here adds a window; while it is empty, isWindowShowing
    // answers false for every window.
    std::set<scale::AppWindow> showingWindows;
    bool modalShowing = false;

    // Row notices leave only a log entry, so a test without an attached log cannot see them.
    void goodsRowRemoved(std::int32_t plu) override { record("goodsRowRemoved", plu); }
    void goodsRowsChanged(std::int32_t plu) override { record("goodsRowsChanged", plu); }
    void messageRowRemoved(std::int32_t number) override { record("messageRowRemoved", number); }
    void messageRowsChanged(std::int32_t number) override { record("messageRowsChanged", number); }
    bool isWindowShowing(scale::AppWindow window) const override { return showingWindows.contains(window); }
    bool modalWindowShowing() const override { return modalShowing; }
    void repaintHotKeysWindow() override { record("repaintHotKeysWindow"); }
};

// A file and a plain text end up in the same infoShown field, the later call replacing the
// earlier. The view chosen with chooseInfoView is stored but does not affect either.
class FakeInfoDisplay final : public scale::InfoDisplay, public RecordingFake {
public:
    bool infoPlainText = false;
    std::string infoShown; // the file or text last shown in the info window

    void chooseInfoView(bool plainText) override { remember("chooseInfoView", infoPlainText, plainText); }
    void showInfoInBrowser(const std::filesystem::path& file) override;
    void showInfoText(std::string_view text) override { remember("showInfoText", infoShown, text); }
    void openDocument(const std::filesystem::path& file) override { record("openDocument", file); }
};

class FakeMainWindow final : public scale::MainWindowControl, public RecordingFake {
public:
    // Holds just the timers that are on; nothing fires by itself, so a test must run the timer's
    // work.
    std::set<scale::MainTimer> activeTimers;
    std::string closeButtonCaption = "Закрыть";
    bool mainWindowClosed = false;

    void setTimerActive(scale::MainTimer timer, bool active) override;
    bool timerActive(scale::MainTimer timer) const override { return activeTimers.contains(timer); }
    void setCloseButtonCaption(std::string_view text) override
    {
        remember("setCloseButtonCaption", closeButtonCaption, text);
    }
    // Closing sets a flag and nothing more, so the fake can still be used and read afterwards.
    void closeMainWindow() override;
    void bringToFront() override { record("bringToFront"); }
};

} // namespace vendrok::test
