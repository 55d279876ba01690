/*
 * Holds the fakes' setters that do more than store a single value. Each logs its call first and
 * then updates public fields, so tests can check both the call and the state it left.
 */
#include "support/fake_presentation.h"

namespace vendrok::test {

void FakeStatus::setGoodsStatusLine(std::string_view text, bool noData)
{
    record("setGoodsStatusLine", text, noData);
    goodsStatus = text;
    goodsStatusNoData = noData;
}

void FakeStatus::setMessagesStatusLine(std::string_view text, bool noData)
{
    record("setMessagesStatusLine", text, noData);
    messagesStatus = text;
    messagesStatusNoData = noData;
}

void FakeTray::hideTrayIcon()
{
    record("hideTrayIcon");
    trayIconShown = false;
}

void FakeTray::setTrayCountdownText(std::string_view text)
{
    record("setTrayCountdownText", text);
    trayCountdown = text;
    // A countdown replaces whatever picture was set before; a later setTrayPicture replaces it in
    // turn.
    trayPicture = scale::kTrayCountdownPicture;
}

void FakeTray::HideToTray()
{
    record("HideToTray");
    trayIsHidden = true;
}

void FakeTray::RestoreFromTray()
{
    record("RestoreFromTray");
    trayIsHidden = false;
}

void FakeInfoDisplay::showInfoInBrowser(const std::filesystem::path& file)
{
    record("showInfoInBrowser", file);
    infoShown = file.string();
}

void FakeMainWindow::setTimerActive(scale::MainTimer timer, bool active)
{
    record("setTimerActive", timer, active);
    // Activating a timer twice keeps one entry, and stopping an idle one changes nothing, though
    // both calls are still logged.
    if (active)
        activeTimers.insert(timer);
    else
        activeTimers.erase(timer);
}

void FakeMainWindow::closeMainWindow()
{
    record("closeMainWindow");
    mainWindowClosed = true;
}

} // namespace vendrok::test
