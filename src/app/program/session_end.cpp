#include "app/program/session_end.h"

#include "app/main_window/tform1.h"
#include "app/program/program.h"

#include <QApplication>
#include <QWidget>

#include <functional>

namespace vendrok::app {

namespace {

// Closes the window in front as long as another one follows; stops at one
// that stays (a window busy with a command closes when the command ends).
void closeEachInFront(const std::function<QWidget*()>& front, const QWidget* until)
{
    QWidget* window = front();
    while (window && window != until) {
        window->close();
        QWidget* next = front();
        if (next == window)
            return;
        window = next;
    }
}

} // namespace

void endSession(Program& program)
{
    closeEachInFront([] { return QApplication::activePopupWidget(); }, nullptr);
    closeEachInFront([] { return QApplication::activeModalWidget(); }, &program.Form1());
    program.Form1().closeAsSessionEnds();
}

} // namespace vendrok::app
