#include "app/main_window/tform1.h"

#include "app/common/escape_to_close.h"
#include "app/connection/tf_param.h"
#include "app/dialog/program_dialog.h"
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
#include <QTimer>

#include <exception>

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
    scale::ScaleContext& context = program_.context();
    // A command is running (the request came through its event pump): it is
    // asked to stop, and the close waits until it has ended, so nothing it
    // uses goes away under it and no file is written in the middle.
    if (context.BusyDepth > 0) {
        context.AbortFlag = 1;
        closeDeferred_ = true;
        event->ignore();
        return;
    }
    closeDeferred_ = false;
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    // No check of the scales folder starts while the program ends.
    timer(scale::MainTimer::ServerTick)->stop();
    timer(scale::MainTimer::ServerStartStop)->stop();
    event->accept();
    emit closed();
}

bool TForm1::FormCloseQuery()
{
    scale::ScaleContext& context = program_.context();
    program_.F_ProgParam().FormStorage1().WriteStoredValue(
        QString::fromLatin1(TF_ProgParam::kModeProg),
        operatorWriteMode_.value_or(writeMode_) ? QStringLiteral("1") : QStringLiteral("0"));
    const scale::ProgramOptions options = program_.services().options();
    if (options.CB_ScalesServer) {
        if (closeAllowed_) {
            tray_->hideIcon();
            return true;
        }
        tray_->HideToTray();
        return false;
    }
    if (context.CmdLineJobActive)
        return true;
    const bool held = context.Records.goods().size() > 0 || context.Records.messages().size() > 0;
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
    QWidget* centreOn = program_.services().window(scale::AppWindow::GoodsEditor);
    return program_.dialog().askYes(QStringLiteral("внимание"), lossQuestion(), centreOn ? centreOn : this);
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
