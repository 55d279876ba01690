#include "app/main_window/tform1.h"

#include "app/common/escape_to_close.h"
#include "app/connection/tf_param.h"
#include "app/dialog/program_dialog.h"
#include "app/main_window/command_line_runner.h"
#include "app/main_window/tray_control.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include "controls/form_storage/form_storage.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "platform/file_routines.h"
#include "scale/context/scale_context.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <exception>
#include <utility>

namespace vendrok::app {

namespace {

const QString kTablesFile = QStringLiteral("Tables.dat");

template <class Set> QString rangeLines(const char* what, const Set& set)
{
    return QStringLiteral("%1 в диапазоне от %2 до %3\rиз них с данными: %4 без данных: %5\r")
        .arg(QString::fromUtf8(what))
        .arg(set.R1)
        .arg(set.R2)
        .arg(set.Loaded)
        .arg(set.Empty);
}

} // namespace

void TForm1::closeEvent(QCloseEvent* event)
{
    event->ignore();
    scale::ScaleContext& context = program_.context();
    const bool commandRuns = context.BusyDepth > 0;
    // A close already granted waits for the running command's end; the
    // first request after that end (the window's own, or any other) carries
    // it out, the mode's rules running again then.
    if (closePending_) {
        if (commandRuns) {
            if (sessionEnding_)
                context.AbortFlag.raiseForTermination();
            return;
        }
        closePending_ = false;
    }
    const bool granted = FormCloseQuery(!commandRuns);
    // The end of the session that came while the question was open took
    // this close for its own: the operator's answer decides it.
    const bool sessionEnds = sessionEnding_ || std::exchange(sessionEndedDuringQuestion_, false);
    // The answer counts for the close it was given for, and no later one.
    if (!granted || !commandRuns)
        lossAccepted_.reset();
    if (!granted) {
        // The end of the session asked for a close that did not go ahead
        // after all: the work it stopped is over, the next goes untouched.
        context.AbortFlag.dropTermination();
        return;
    }
    if (commandRuns) {
        // The close is not a stop request: the command goes on to its end,
        // and the program closes after it, so nothing it uses goes away under
        // it. Only the end of the session stops it.
        closePending_ = true;
        if (sessionEnds)
            context.AbortFlag.raiseForTermination();
        return;
    }
    FormClose();
    commandLineRunner_->programCloses();
    // No check of the scales folder starts while the program ends.
    timer(scale::MainTimer::ServerTick)->stop();
    timer(scale::MainTimer::ServerStartStop)->stop();
    event->accept();
    emit closed();
}

void TForm1::closeAsSessionEnds()
{
    allowClose();
    // A close already asks its question: the question is the operator's to
    // answer, and that close is the session's, decided by the answer. A
    // second close under it would never reach this window's handler.
    if (closeAsks_) {
        sessionEndedDuringQuestion_ = true;
        return;
    }
    sessionEnding_ = true;
    close();
    sessionEnding_ = false;
}

bool TForm1::FormCloseQuery(bool closingNow)
{
    scale::ScaleContext& context = program_.context();
    program_.F_ProgParam().FormStorage1().WriteStoredValue(
        QString::fromLatin1(TF_ProgParam::kModeProg),
        operatorWriteMode_.value_or(writeMode_) ? QStringLiteral("1") : QStringLiteral("0"));
    const scale::ProgramOptions options = program_.services().options();
    if (options.CB_ScalesServer) {
        if (closeAllowed_) {
            if (closingNow)
                tray_->hideIcon();
            return true;
        }
        tray_->HideToTray();
        return false;
    }
    if (context.CmdLineJobActive)
        return true;
    const bool held = context.Records.goods().size() > 0 || context.Records.messages().size() > 0;
    // While a command runs the tables are written once it has ended, with
    // what it leaves in memory.
    if (options.CB_AutoSave && !closingNow)
        return true;
    const std::string tablesFile = (program_.ProgramDir() / kTablesFile.toStdString()).string();
    if (options.CB_AutoSave) {
        if (!held) {
            platform::DeleteFileIfExists(tablesFile);
            return true;
        }
        // When they could not be written, the operator is asked rather than
        // the data silently lost.
        if (exchange::WriteTablesFile(context, program_.services().connection(), tablesFile))
            return true;
    } else if (!held) {
        return true;
    }
    const QString question = lossQuestion();
    // Asked while the command ran and answered yes: asked again only when
    // the command has changed what memory holds since.
    if (closingNow && lossAccepted_ == question)
        return true;
    QWidget* centreOn = program_.services().window(scale::AppWindow::GoodsEditor);
    const QScopedValueRollback asking(closeAsks_, true);
    const bool yes =
        program_.dialog().askYes(QStringLiteral("внимание"), question, centreOn ? centreOn : this);
    if (yes && !closingNow)
        lossAccepted_ = question;
    return yes;
}

QString TForm1::lossQuestion() const
{
    const scale::ScaleContext& context = program_.context();
    QString text = QStringLiteral("В памяти программы имеются данные:\r\r");
    const bool goods = context.Records.goods().size() > 0;
    if (goods)
        text += rangeLines("товаров PLU", context.Records.goods());
    if (context.Records.messages().size() > 0)
        text +=
            (goods ? QStringLiteral("\r") : QString()) + rangeLines("сообщения", context.Records.messages());
    return text + QStringLiteral("\rВыйти из программы (данные будут утеряны) ?");
}

// Writes every settings file now: the main window's, the selected scale's
// connection parameters and the options with the write mode.
void TForm1::FormClose()
{
    const auto save = [this](controls::TFormPlacement& storage) {
        try {
            storage.SaveFormSettings();
        } catch (const std::exception& error) {
            program_.dialog().ShowDialog(QStringLiteral("Внимание"), QString::fromUtf8(error.what()),
                                         scale::DialogIcon::Error, scale::DialogButtons::Ok, true, this);
        }
    };
    save(*formStorage2_);
    save(program_.F_Param().FormStorage1());
    save(program_.F_ProgParam().FormStorage1());
    program_.services().closeAllErrorBoxes();
}

void TForm1::Button1Click()
{
    if (program_.services().options().CB_ScalesServer) {
        if (program_.dialog().askYes(QStringLiteral("внимание"),
                                     QStringLiteral("Остановить работу, закрыть Сервер Весов ?"), this)) {
            allowClose();
            close();
        }
        return;
    }
    close();
}

// A first Esc focuses "Закрыть" and a second one closes; while a command
// runs, Esc goes to the stop button instead.
bool TForm1::handleEscape(QObject* watched, QEvent* event)
{
    if (!isEscapeFor(*this, watched, event))
        return false;
    QPushButton* stop = button(5);
    if (stop->isVisibleTo(this)) {
        if (stop->isEnabled()) {
            stop->setFocus();
            stop->click();
        }
        return true;
    }
    QPushButton* closeButton = button(1);
    if (closeButton->hasFocus())
        close();
    if (closeButton->isEnabled() && isVisible())
        closeButton->setFocus();
    return true;
}

} // namespace vendrok::app
