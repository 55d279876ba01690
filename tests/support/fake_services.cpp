/*
 * Plays the program's windows, dialogs, tray, timers, connection and scale list in a single
 * object. Calls are written to one list as text, and the setters then store the new state in
 * fields that tests read back. Dialog and file answers come from queues that the test fills before
 * the code under test asks. Because the roles share one object, the call list also gives the order
 * of calls between them.
 */
#include "support/fake_services.h"

#include <algorithm>
#include <type_traits>

namespace vendrok::test {

namespace {

// The argText overloads turn an argument into its log text. Text goes in without quotes or
// escapes, so a comma inside it looks the same as the separator between arguments.
std::string argText(std::string_view text)
{
    return std::string(text);
}
std::string argText(const std::filesystem::path& path)
{
    return path.string();
}
// As a plain function with an exact match this wins over the template below, so flags read as true
// or false and not as 1 or 0.
std::string argText(bool value)
{
    return value ? "true" : "false";
}
template <class T>
requires std::is_integral_v<T> || std::is_enum_v<T> std::string argText(T value)
{
    // std::to_string has no overload for scoped enums, so these are cast first and appear in the
    // log as their number.
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else
        return std::to_string(value);
}

// The argument part of a recorded call: what stands between the first "(" and
// the last ")".
std::string_view argumentsOf(std::string_view call)
{
    // For "gauge(0, 100, 5)" open is 5, and 16 - 5 - 2 leaves the nine characters "0, 100, 5". The
    // text must contain a "(", which callsTo checks before it calls this.
    const auto open = call.find('(');
    return call.substr(open + 1, call.size() - open - 2);
}

} // namespace

template <class... Args> void FakeServices::record(std::string_view name, const Args&... args)
{
    // Skips only the log text; the callers still update their fields, so state can be checked with
    // recording off.
    if (!recordCalls)
        return;
    std::string call(name);
    call += '(';
    // Keeps the separator away from the first argument: a name f with 1 and true becomes "f(1,
    // true)", and without arguments it becomes "f()".
    bool first = true;
    ((call += (first ? "" : ", ") + argText(args), first = false), ...);
    call += ')';
    calls.push_back(std::move(call));
}

// Logs a one-argument setter and stores its value. The explicit Field(value) is needed because a
// string_view does not convert to std::string implicitly.
template <class Field, class Value>
void FakeServices::remember(std::string_view name, Field& field, const Value& value)
{
    record(name, value);
    field = Field(value);
}

std::vector<std::string> FakeServices::callsTo(std::string_view name) const
{
    std::vector<std::string> result;
    for (const auto& call : calls) {
        // The size check comes first so that the character after the name exists. Requiring "("
        // there stops a name from matching a longer one: "setTray" does not find "setTrayHint(".
        if (call.size() > name.size() && call.compare(0, name.size(), name) == 0 && call[name.size()] == '(')
            result.emplace_back(argumentsOf(call));
    }
    return result;
}

std::size_t FakeServices::countOf(std::string_view name) const
{
    // Counts log entries, so calls made while recordCalls was false are not included.
    return callsTo(name).size();
}

std::vector<std::int32_t> FakeServices::gaugePositions() const
{
    std::vector<std::int32_t> positions;
    positions.reserve(gaugeHistory.size());
    for (const auto& gauge : gaugeHistory)
        positions.push_back(gauge.position());
    return positions;
}

bool FakeServices::ShowDialog(std::string_view title, std::string_view text, scale::DialogIcon icon,
                              scale::DialogButtons buttons, bool centredText, scale::AppWindow centreOn)
{
    record("ShowDialog", title, text, icon, buttons, centredText, centreOn);
    dialogs.push_back({std::string(title), std::string(text), icon, buttons, centredText, centreOn});
    // The default is copied, not used up: it serves each dialog that finds the queue empty, while
    // a queued answer serves once.
    DialogAnswer answer = defaultAnswer;
    if (!dialogAnswers.empty()) {
        answer = dialogAnswers.front();
        dialogAnswers.pop_front();
    }
    lastCode_ = answer.code;
    return answer.result;
}

void FakeServices::switchOffScaleServer()
{
    // Changes the option and starts the timer directly, so the log shows this one call and no
    // setTimerActive.
    record("switchOffScaleServer");
    programOptions.CB_ScalesServer = false;
    activeTimers.insert(scale::MainTimer::ServerStartStop);
}

void FakeServices::applyConnection(const scale::ConnectionParams& params)
{
    // Logged under the name setConnection and without arguments: tests must search for that name
    // and read the values from connectionParams.
    record("setConnection");
    connectionParams = params;
}

void FakeServices::showGauge(const scale::ProgressGauge& gauge)
{
    // The log name is "gauge", with the arguments in the order minimum, maximum, position.
    record("gauge", gauge.min(), gauge.max(), gauge.position());
    gaugeHistory.push_back(gauge);
}

void FakeServices::setGaugePercentText(bool on)
{
    remember("setGaugePercentText", gaugePercentText, on);
}

void FakeServices::setProgressLabel(std::string_view text)
{
    remember("setProgressLabel", progressLabel, text);
}

void FakeServices::setProgressLabelVisible(bool visible)
{
    remember("setProgressLabelVisible", progressLabelShown, visible);
}

void FakeServices::clearActivityLabel()
{
    // Logged only; progressLabel and its visibility keep their values.
    record("clearActivityLabel");
}

void FakeServices::setGoodsStatusLine(std::string_view text, bool noData)
{
    record("setGoodsStatusLine", text, noData);
    goodsStatus = text;
    goodsStatusNoData = noData;
}

void FakeServices::setMessagesStatusLine(std::string_view text, bool noData)
{
    record("setMessagesStatusLine", text, noData);
    messagesStatus = text;
    messagesStatusNoData = noData;
}

void FakeServices::setConnectionLine(std::string_view text)
{
    remember("setConnectionLine", connectionDescription, text);
}

void FakeServices::setMainCaption(std::string_view text)
{
    remember("setMainCaption", caption, text);
}

void FakeServices::setApplicationTitle(std::string_view text)
{
    remember("setApplicationTitle", applicationTitle, text);
}

void FakeServices::setCloseButtonCaption(std::string_view text)
{
    remember("setCloseButtonCaption", closeButtonCaption, text);
}

void FakeServices::closeMainWindow()
{
    record("closeMainWindow");
    mainWindowClosed = true;
}

void FakeServices::goodsRowRemoved(std::int32_t plu)
{
    // The four row notices store nothing, so the log is the one place to check them.
    record("goodsRowRemoved", plu);
}

void FakeServices::goodsRowsChanged(std::int32_t plu)
{
    record("goodsRowsChanged", plu);
}

void FakeServices::messageRowRemoved(std::int32_t number)
{
    record("messageRowRemoved", number);
}

void FakeServices::messageRowsChanged(std::int32_t number)
{
    record("messageRowsChanged", number);
}

void FakeServices::enterBusyLook(bool stopEnabled)
{
    record("enterBusyLook", stopEnabled);
    busyLook = true;
    stopButtonEnabled = stopEnabled;
}

void FakeServices::leaveBusyLook()
{
    record("leaveBusyLook");
    busyLook = false;
    // Leaving the busy look also disables the stop button, whatever enterBusyLook was given.
    stopButtonEnabled = false;
}

void FakeServices::setClosePortButtonEnabled(bool enabled)
{
    remember("setClosePortButtonEnabled", closePortEnabled, enabled);
}

void FakeServices::bringToFront()
{
    record("bringToFront");
}

void FakeServices::showTrayIcon()
{
    record("showTrayIcon");
    trayIconShown = true;
}

void FakeServices::hideTrayIcon()
{
    record("hideTrayIcon");
    trayIconShown = false;
}

void FakeServices::setTrayPicture(int picture)
{
    remember("setTrayPicture", trayPicture, picture);
}

void FakeServices::setTrayHint(std::string_view hint)
{
    remember("setTrayHint", trayHint, hint);
}

void FakeServices::setTrayCountdownText(std::string_view text)
{
    record("setTrayCountdownText", text);
    trayCountdown = text;
    // The countdown takes over the tray picture, so both fields change in one call.
    trayPicture = scale::kTrayCountdownPicture;
}

void FakeServices::HideToTray()
{
    record("HideToTray");
    trayIsHidden = true;
}

void FakeServices::RestoreFromTray()
{
    record("RestoreFromTray");
    trayIsHidden = false;
}

void FakeServices::pumpEvents()
{
    record("pumpEvents");
    ++pumpCount;
    // An empty std::function throws when called, so the hook is tested first. The pump is already
    // logged and counted when it runs.
    if (onPump)
        onPump();
}

void FakeServices::repaintMainWindow()
{
    record("repaintMainWindow");
}

void FakeServices::repaintHotKeysWindow()
{
    record("repaintHotKeysWindow");
}

void FakeServices::chooseInfoView(bool plainText)
{
    remember("chooseInfoView", infoPlainText, plainText);
}

void FakeServices::showInfoInBrowser(const std::filesystem::path& file)
{
    record("showInfoInBrowser", file);
    // Shares infoShown with showInfoText, so the field holds whichever came last.
    infoShown = file.string();
}

void FakeServices::showInfoText(std::string_view text)
{
    remember("showInfoText", infoShown, text);
}

void FakeServices::openDocument(const std::filesystem::path& file)
{
    record("openDocument", file);
}

void FakeServices::selectScale(int index)
{
    remember("selectScale", selectedScale, index);
}

void FakeServices::insertScaleEntry(int index, std::string_view name)
{
    record("insertScaleEntry", index, name);
    // Brings the index into range, because inserting past the end is undefined. With two entries,
    // -1 becomes 0 and 7 becomes 2, the end. The negative case must go before the cast, or -1
    // would turn into a huge unsigned number and land at the end.
    const auto at =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0, scaleList.size());
    scaleList.insert(scaleList.begin() + static_cast<std::ptrdiff_t>(at), std::string(name));
}

void FakeServices::LoadScaleList()
{
    // Reads no files: entries the test put into scaleList stay, apart from the one removed below.
    record("LoadScaleList");
    // The scale files never hold the entry that stands for parameters from a
    // data file.
    std::erase(scaleList, std::string("Параметры связи из файла"));
}

void FakeServices::LoadScaleSettings()
{
    // This call and the next two leave just a log entry; a test that needs their effects must set
    // the fields itself.
    record("LoadScaleSettings");
}

void FakeServices::applyScaleSelection()
{
    record("applyScaleSelection");
}

void FakeServices::restoreMainWindowSettings()
{
    record("restoreMainWindowSettings");
}

void FakeServices::setTimerActive(scale::MainTimer timer, bool active)
{
    record("setTimerActive", timer, active);
    // The set holds the active timers, so repeated calls with the same value leave it unchanged.
    if (active)
        activeTimers.insert(timer);
    else
        activeTimers.erase(timer);
}

std::optional<std::string> FakeServices::chooseFile(scale::FileDialog dialog, std::string_view title)
{
    record("chooseFile", dialog, title);
    // An empty queue means the operator cancelled; a queued nullopt gives the same result for one
    // chosen dialog in a series.
    if (fileAnswers.empty())
        return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

scale::ErrorBoxHandle FakeServices::showErrorBox(std::string_view title, std::string_view text)
{
    record("showErrorBox", title, text);
    // The handle is raised before it is stored, and the same number is returned, so the caller can
    // close exactly this box.
    errorBoxes.push_back({++lastErrorBox_, std::string(title), std::string(text)});
    return lastErrorBox_;
}

void FakeServices::closeErrorBox(scale::ErrorBoxHandle box)
{
    record("closeErrorBox", box);
    // A handle that is not open removes nothing, so closing a box twice is harmless, though both
    // calls are logged.
    std::erase_if(errorBoxes, [&](const auto& open) { return open.handle == box; });
}

} // namespace vendrok::test
