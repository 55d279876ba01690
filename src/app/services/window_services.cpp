#include "app/services/window_services.h"

#include "app/common/qt_text.h"
#include "app/connection/tf_param.h"
#include "app/dialog/program_dialog.h"
#include "app/main_window/file_dialogs.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/services/error_boxes.h"

#include "scale/context/scale_context.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace vendrok::app {

WindowServices::WindowServices(Program& program)
    : program_(program), errorBoxes_(std::make_unique<ErrorBoxes>())
{
}

WindowServices::~WindowServices() = default;

void WindowServices::registerWindow(scale::AppWindow which, QWidget* window)
{
    windows_[which] = window;
}

QWidget* WindowServices::window(scale::AppWindow which) const
{
    const auto found = windows_.find(which);
    return found == windows_.end() ? nullptr : found->second.data();
}

// ---- Dialog ------------------------------------------------------------------

bool WindowServices::ShowDialog(std::string_view title, std::string_view text, scale::DialogIcon icon,
                                scale::DialogButtons buttons, bool centredText, scale::AppWindow centreOn)
{
    return program_.dialog().ShowDialog(qtText(title), qtText(text), icon, buttons, centredText,
                                        window(centreOn));
}

scale::DialogResultCode WindowServices::dialogResultCode() const
{
    return program_.dialog().DialogResultCode();
}

// ---- Options, connection -------------------------------------

const scale::ProgramOptions& WindowServices::options() const
{
    return program_.F_ProgParam().options();
}

void WindowServices::switchOffScaleServer()
{
    program_.F_ProgParam().switchOffScaleServer();
}

scale::ConnectionParams WindowServices::connection() const
{
    return program_.F_Param().params();
}

void WindowServices::applyConnection(const scale::ConnectionParams& params)
{
    program_.F_Param().setParams(params);
}

// ---- Progress and labels ---------------------------------------------------

// The gauge paints itself at once when its value moves far enough: in a
// bulk transfer its position follows at the windows' pace, a new range at
// once.
void WindowServices::showGauge(const scale::ProgressGauge& gauge)
{
    const QProgressBar* bar = program_.Form1().Gauge1();
    const bool newRange = bar->minimum() != gauge.min() || bar->maximum() != gauge.max();
    if (newRange || windowsTurnDue(gaugeTurn_))
        program_.Form1().setGauge(gauge.min(), gauge.max(), gauge.position());
}

void WindowServices::setGaugePercentText(bool on)
{
    program_.Form1().setGaugePercentText(on);
}

// In a bulk transfer every record sets the label, which is painted only when
// the windows get their turn: the text waits for that turn.
void WindowServices::setProgressLabel(std::string_view text)
{
    pendingProgressLabel_ = text;
    if (!program_.context().Log.BulkTransferFlag)
        showPendingProgressTexts();
}

void WindowServices::showPendingProgressTexts()
{
    if (pendingProgressLabel_)
        program_.Form1().setProgressText(qtText(*std::exchange(pendingProgressLabel_, std::nullopt)));
    if (pendingTrayHint_)
        program_.Form1().tray().setHint(qtText(*std::exchange(pendingTrayHint_, std::nullopt)));
}

void WindowServices::setProgressLabelVisible(bool visible)
{
    showPendingProgressTexts();
    program_.Form1().label(4)->setVisible(visible);
}

bool WindowServices::progressLabelVisible() const
{
    return program_.Form1().label(4)->isVisibleTo(&program_.Form1());
}

void WindowServices::clearActivityLabel()
{
    QLabel* activity = program_.Form1().label(1);
    // Every reply clears it and most find it clear. Only this clears its
    // colour and nothing else gives it one, so a flag says whether it still
    // has its resting colour: reading a widget's palette costs more than a
    // record's own work.
    if (activityLabelClear_ && activity->text().isEmpty())
        return;
    activity->clear();
    activity->setPalette(QApplication::palette());
    activityLabelClear_ = true;
}

// ---- Busy look ---------------------------------------------------------------

void WindowServices::enterBusyLook(bool stopButtonEnabled)
{
    program_.Form1().enterBusyLook(stopButtonEnabled);
}

void WindowServices::leaveBusyLook()
{
    program_.Form1().leaveBusyLook();
}

void WindowServices::setClosePortButtonEnabled(bool enabled)
{
    // Asked for by every command of a bulk transfer; most find it so.
    QPushButton* closePort = program_.Form1().button(4);
    if (closePort->testAttribute(Qt::WA_ForceDisabled) == enabled)
        closePort->setEnabled(enabled);
}

void WindowServices::bringToFront()
{
    TForm1& form = program_.Form1();
    if (!form.isVisible())
        return;
    // A modal window (an editor whose command just ended) stays the one in front.
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = &form;
    front->raise();
    front->activateWindow();
}

// ---- Tray ----------------------------------------------------------------------

// Every record of a bulk transfer sets the hint; putting it on the icon
// registers the icon anew, so the text waits for the windows' turn.
void WindowServices::setTrayHint(std::string_view hint)
{
    pendingTrayHint_ = hint;
    if (!program_.context().Log.BulkTransferFlag)
        showPendingProgressTexts();
}

// ---- Events, painting, windows --------------------------------------------

// In a bulk transfer every record would repaint the gauge and the labels,
// and a repaint of the main window takes longer than many records' own
// exchanges, with the gauge's paint the dearest part: there the windows get
// a turn twice a second, still soon enough for the stop button.
bool WindowServices::windowsTurnDue(int& lastTurn, bool opensTurn)
{
    constexpr qint64 kBulkTurnMs = 500;
    if (!program_.context().Log.BulkTransferFlag)
        return true;
    if (opensTurn && (!turnClock_.isValid() || turnClock_.elapsed() >= kBulkTurnMs)) {
        turnClock_.start();
        ++turn_;
    }
    if (lastTurn == turn_)
        return false;
    lastTurn = turn_;
    return true;
}

void WindowServices::pumpEvents()
{
    if (windowsTurnDue(pumpTurn_, true)) {
        showPendingProgressTexts();
        QApplication::processEvents();
    }
}

// Carries out the paints that are due (the gauge, the labels), not a full
// repaint: this runs before every wait for a reply.
void WindowServices::repaintMainWindow()
{
    if (windowsTurnDue(repaintTurn_)) {
        showPendingProgressTexts();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

// ---- File dialogs, error boxes ------------------------------------------

std::optional<std::string> WindowServices::chooseFile(scale::FileDialog dialog, std::string_view title)
{
    const auto chosen = program_.Form1().fileDialogs().choose(dialog, qtText(title));
    if (!chosen)
        return std::nullopt;
    return stdText(*chosen);
}

scale::ErrorBoxHandle WindowServices::showErrorBox(std::string_view title, std::string_view text)
{
    return errorBoxes_->show(qtText(title), qtText(text));
}

void WindowServices::closeErrorBox(scale::ErrorBoxHandle box)
{
    errorBoxes_->close(box);
}

void WindowServices::closeAllErrorBoxes()
{
    errorBoxes_->closeAll();
}

} // namespace vendrok::app
