#include "app/program/session_end.h"

#include "app/dialog/program_dialog.h"
#include "app/dialog/tf_dialog.h"
#include "app/main_window/tform1.h"
#include "app/program/program.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

namespace vendrok::app {

namespace {

// One end of the session at a time: a signal that comes while one is in hand
// (waiting in a window's close for its question) is that one.
bool inHand = false;

void endSessionLater(Program& program)
{
    QTimer::singleShot(0, &program.Form1(), [&program] { endSession(program); });
}

enum class Kind { Question, Notice, Window };

// A question waits for the operator's decision; a notice only tells
// something, and asks nothing but to be seen.
Kind kindOf(const QWidget& window)
{
    if (const auto* dialog = qobject_cast<const TF_Dialog*>(&window))
        return dialog->asks() ? Kind::Question : Kind::Notice;
    if (const auto* box = qobject_cast<const QMessageBox*>(&window))
        return box->buttons().size() > 1 ? Kind::Question : Kind::Notice;
    return Kind::Window;
}

// Comes back once the window has gone and the call that showed it has
// returned to its caller with the answer. Not sooner: the event loop that
// showed the window may yet run another turn before it returns.
void goOnAfter(Program& program, QWidget& window)
{
    // Once for each window, however many signals come while it shows.
    constexpr const char* kWaitedFor = "sessionEndWaitsForIt";
    if (window.property(kWaitedFor).toBool())
        return;
    window.setProperty(kWaitedFor, true);
    if (&window == program.dialog().F_Dialog()) {
        program.dialog().afterTheAnswer([&program] { endSessionLater(program); });
        return;
    }
    QObject::connect(&window, &QObject::destroyed, &program.Form1(),
                     [&program] { endSessionLater(program); });
}

enum class Front { Cleared, Stays, Waits };

// Closes the window in front as long as another one follows. Stops at one
// that stays (a window busy with a command closes when the command ends);
// waits for a question, which only the operator answers, and for a notice
// to have gone, closed as its "Ok" closes it, so that whatever waited for it
// goes on first, as after the operator's "Ok".
Front closeEachInFront(Program& program, QWidget* (*front)())
{
    for (QWidget* window = front(); window && window != &program.Form1();) {
        const Kind kind = kindOf(*window);
        if (kind != Kind::Window)
            goOnAfter(program, *window);
        if (kind == Kind::Question)
            return Front::Waits;
        window->close();
        if (kind == Kind::Notice)
            return Front::Waits;
        QWidget* next = front();
        if (next == window)
            return Front::Stays;
        window = next;
    }
    return Front::Cleared;
}

} // namespace

void endSession(Program& program)
{
    if (inHand)
        return;
    const QScopedValueRollback<bool> guard(inHand, true);
    TForm1& form1 = program.Form1();
    // The main window's own close is asking: that close becomes the
    // session's, decided by the answer.
    if (form1.closeAsks()) {
        form1.closeAsSessionEnds();
        return;
    }
    // The menus first, then the modal windows.
    for (QWidget* (*front)() : {&QApplication::activePopupWidget, &QApplication::activeModalWidget}) {
        if (closeEachInFront(program, front) == Front::Waits)
            return;
    }
    form1.closeAsSessionEnds();
}

} // namespace vendrok::app
