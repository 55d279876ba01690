#pragma once

#include "app/dialog/program_dialog.h"
#include "app/program/program.h"

#include "platform/clock.h"
#include "scale/context/app_service_kinds.h"
#include "support/temp_dir.h"
#include "support/test_tray_icon.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QTimer;
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vendrok::app {
class TF_Param;
class TF_ProgParam;
class TForm1;
} // namespace vendrok::app

namespace vendrok::test {

// The whole program in a temporary program folder, on the offscreen
// platform. Dialogs of the program answer from a queue (Escape when nothing
// is queued), so none ever waits for a person.
class AppFixture : public ::testing::Test {
protected:
    AppFixture();
    ~AppFixture() override;

    // Makes the program and shows the main window (its first show restores
    // everything and examines the command line).
    void start(bool notificationArea = false, QStringList arguments = {});
    // Starts the program with a load job of that data file for scale 1 of
    // the list, its timers held (holdTimers): the job runs at the test's
    // tick of MainTimer::CommandLineJob.
    void startLoadJob(const std::filesystem::path& file, bool notificationArea = false);
    // Before start(): the main window's timers never run out by themselves;
    // the test gives each tick with tick(), so no test waits for seconds
    // that a busy machine may stretch.
    void holdTimers() { timersHeld_ = true; }
    // One tick of the main window's timer, as the end of its interval gives
    // it; false (and nothing done) when the timer is not running.
    bool tick(scale::MainTimer which);
    // Asks the main window to close; true when it did. The program object
    // stays until end().
    bool closeMain();
    // Destroys the program (the windows save what they keep as they go).
    void end();
    // Closes, ends and starts again on the same folder.
    void restart();

    app::Program& program() { return *program_; }
    app::TForm1& form1();
    app::TF_Param& fParam();
    app::TF_ProgParam& fProgParam();
    TestTrayIcon& tray() { return *tray_; }

    template <class W> W* find(QWidget& window, const char* name)
    {
        W* widget = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Shows a window and waits until it is the active one (so focus moves
    // and keys reach it as a person's would).
    void activate(QWidget& window);

    // A file of the program folder: its bytes, or "<missing>".
    std::string fileBytes(const std::string& relative) const;
    // Writes UTF-8 text as Windows-1251 with CR LF line ends.
    void writeIni(const std::string& relative, const std::string& text) const;
    bool exists(const std::string& relative) const;
    // The scale entry `name` of the scale list: the simulated scale at that
    // port on this machine, over TCP, without repeats.
    void writeTcpScale(const std::string& name, int port) const;

    // Runs act once the modal window of that class shows and is active,
    // while the caller goes on (typically into the call that shows it). When
    // a check fails inside act, every modal window is closed afterwards.
    void whenModal(const char* className, std::function<void(QWidget&)> act);
    // Closes every modal window that shows from now on, noting its class in
    // shownModalWindows, until stopClosingModalWindows() or the test's end.
    void closeModalWindowsThatShow();
    void stopClosingModalWindows();
    std::vector<QString> shownModalWindows;

    // Presses the main window's key that opens a modal window of that class,
    // runs act in it and closes it should act have left it open (a check
    // that failed and left act early); the test fails when it never showed.
    void inModalFromMainKey(const char* className, Qt::Key key, Qt::KeyboardModifiers modifiers,
                            const std::function<void(QWidget&)>& act);

    TempDir home;
    platform::ManualClock clock{45000.5, 0};
    app::ScopedDialogAnswers answers;

private:
    std::unique_ptr<app::Program> program_;
    TestTrayIcon* tray_ = nullptr;
    bool timersHeld_ = false;
    std::unique_ptr<QTimer> modalCloser_;
};

// Writes a load job's data file "load.txt" into folder: a goods line for each
// PLU (named "Товар", at 1.00 a number: PLU 3 costs 3.00), then message 2 of
// one line "Акция"; its path.
std::filesystem::path writeLoadJobFile(const std::filesystem::path& folder, const std::vector<int>& plus);

// A fixture file's bytes (tests/data/app/...).
std::string fixtureBytes(const std::string& name);

// Closes every modal window, the front one first, ending their modal loops.
void closeModalWindows();

} // namespace vendrok::test
