#include "app/main_window/tform1.h"
#include "app/main_window/tray_icon_port.h"
#include "app/program/hint_timing.h"
#include "app/program/program.h"
#include "app/program/session_end.h"
#include "app/program/termination_signal.h"

#include "exchange/command_line/command_line_job.h"
#include "platform/classic_numeric_locale.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "platform/single_instance_lock.h"

#include <QApplication>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace vendrok;
    app::TerminationSignal::holdBack();
    const std::string& programDir = platform::programFolder();
    // One copy per program folder; a second one ends at once, silently. The
    // lock is given up only after every settings file has been written.
    platform::SingleInstanceLock lock(programDir);
    if (!lock.held()) {
        // A caller waiting for a command-line job's result must not wait
        // for a job that will never run.
        exchange::refuseCommandLineJob(std::vector<std::string>(argv + 1, argv + argc),
                                       exchange::kAlreadyRunningText);
        return 0;
    }

    QApplication application(argc, argv);
    // Qt has just taken the C library's locale from the environment; numbers
    // a library formats must still come out with a point.
    platform::keepClassicNumericLocale();
    QApplication::setApplicationName(QStringLiteral("Vendrok"));
    QApplication::setQuitOnLastWindowClosed(false);
    app::installHintTiming(application);
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    int result = 0;
    {
        QStringList arguments = QApplication::arguments();
        arguments.removeFirst();
        app::Program program({programDir, arguments, nullptr}, platform::SystemClock::instance());
        // The main window's close ends the program, whatever else still
        // shows: a quit first asks every window to close, and the program
        // stayed on when one did not (a menu left open over a table window).
        QObject::connect(
            &program.Form1(), &app::TForm1::closed, &application, [] { QCoreApplication::exit(0); },
            Qt::QueuedConnection);
        // Asked to end from outside: as when the session ends.
        app::TerminationSignal termination([&program] { app::endSession(program); });
        program.start();
        result = QApplication::exec();
    }
    return result;
}
