/*
 * Brings the main window up and keeps its shared state: the write mode, the busy look and the
 * events it filters for the whole application. The constructor builds the widgets, tray, menus and
 * storage in dependency order; the first show event then loads the scale list and stored settings
 * and hands over the command line. The banner, Ctrl+R, the stored option and forced scale runs all
 * act on writeMode_, which commandWriteMode() turns into what the scale commands take. A running
 * command is bracketed by enterBusyLook and leaveBusyLook, and a close granted in between is
 * carried out after the second. prepareForEnd cuts the window off from further events.
 */
#include "app/main_window/tform1.h"

#include "app/common/qt_text.h"
#include "app/common/settings_storage.h"
#include "app/dialog/program_dialog.h"
#include "app/main_window/file_dialogs.h"
#include "app/main_window/help_pages.h"
#include "app/main_window/info_view.h"
#include "app/main_window/tray_control.h"
#include "app/main_window/tray_icon_port.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include "app/main_window/command_line_runner.h"
#include "app/main_window/scale_server_runner.h"
#include "controls/form_storage/form_storage.h"
#include "exchange/data_format/separator_options.h"
#include "exchange/menu_commands/report_menu_commands.h"
#include "platform/file_routines.h"
#include "scale/context/program_identity.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/log/info_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace vendrok::app {

namespace {

// ShowWriteMode picks the banner, colour and explanation by writeMode_: true takes the memory-only
// texts and blue, false the scale-and-memory texts and green.
const QString kMemoryOnlyBanner = QStringLiteral("=== режим чтения/записи только в память программы ===");
const QString kScaleAndMemoryBanner = QStringLiteral("=== режим чтения/записи в весы и память программы ===");
const QString kMemoryOnlyExplanation = QStringLiteral(
    "В данном режиме все изменения будут производится только в\rпамяти программы в соответствующей "
    "таблице.\r\rДля того чтобы зафиксировать изменения в весах, по окончанию всей\rработы над "
    "справочниками товаров или сообщений, Вам надо будет сделать\rвыгрузку необходимых Вам справочников в "
    "весы.\r");
const QString kScaleAndMemoryExplanation = QStringLiteral(
    "В данном режиме после успешного изменения данных\rв весах, данные будут изменены и в соответствующей "
    "таблице программы.\rЕсли запись на весы не удастся, то в памяти программы изменений\rтоже не будет."
    "\r\rПосле окончания работы в данном режиме, дополнительную выгрузку в весы делать\rне обязательно, так "
    "как "
    "там уже все изменения есть. Т.е. это тоже самое, \rесли бы Вы заводили товар прямо на "
    "весах.\r\rСчитается "
    "что Вы заранее позаботились о том что в памяти программы\rу Вас идентичный справочник, как весах, т.е. "
    "перед работой Вы\rсделали загрузку из весов, иначе работа в этом режиме не будет иметь смысла");
const QString kWriteModeHint = QStringLiteral(
    "        режим записи, \n при изменении данных по\n  товару или сообщениям\n\n     переключение Ctrl+R");

// The main window's stored properties besides its placement.
const char* const kStoredProps[] = {
    "ComboBox1.ItemIndex",  "SaveDialog1.FilterIndex", "SaveDialog1.FileName", "SaveDialog2.FilterIndex",
    "SaveDialog2.FileName", "SaveDialog3.FilterIndex", "SaveDialog3.FileName", "OpenDialog1.FilterIndex",
    "OpenDialog1.FileName", "OpenDialog2.FilterIndex", "OpenDialog2.FileName",
};

} // namespace

TForm1::TForm1(Program& program, std::unique_ptr<TrayIconPort> trayIcon) : program_(program)
{
    setObjectName(QStringLiteral("Form1"));
    scale::ScaleContext& context = program_.context();
    const std::string programDir = program_.ProgramDir().string();

    // Its restore selects the scale last used and loads that scale's parameters.
    formStorage2_ =
        makeSettingsStorage(*this, "FormStorage2", program_.ProgramDir() / "FormINI" / "Vendrok.INI",
                            QStringLiteral("TForm1"), true);

    setWindowTitle(qtText(scale::kProgramTitle));
    context.Log.DeleteLogFile();
    platform::EnsureDirectory(programDir + "FormINI");
    context.ScaleFolder.clear();

    buildLayout();
    buildTimers();
    tray_ = std::make_unique<TrayControl>(*this, std::move(trayIcon));
    // Only raises the flag; the running command has to notice it and stop by itself, so the busy
    // look stays until that command ends.
    tray_->onStop = [this] { program_.context().AbortFlag = 1; };
    fileDialogs_ = std::make_unique<FileDialogs>(*this);
    helpContextPages_ = std::make_unique<HelpContextPages>(program_.ProgramDir());
    // Has to follow buildLayout, because it connects to button(7) and comboBox1_ and would
    // dereference null pointers before they are created.
    buildScaleListMenu();
    buildMenus();
    buildActions();

    for (const char* item : kStoredProps)
        formStorage2_->StoredProps().Add(QString::fromLatin1(item));
    // The property names and this handler are in place before Loaded() is called, so a restore
    // started from there finds both.
    formStorage2_->OnRestorePlacement = [this](controls::TFormPlacement*) { LoadScaleSettings(); };
    formStorage2_->Loaded();

    setMinimumSize(470, 364);
    resize(800, 600);
    // Installed on the application, so eventFilter sees the events of every widget, not just this
    // window's, and has to compare watched itself. prepareForEnd takes it off again.
    QApplication::instance()->installEventFilter(this);
    // Only grants the permission by setting closeAllowed_; no window is closed from this handler.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { allowClose(); });
    // Queued, so close() runs from the event loop and not inside leaveBusyLook, where the ending
    // command's calls are still on the stack.
    connect(this, &TForm1::deferredCloseDue, this, &QWidget::close, Qt::QueuedConnection);
}

// Defined here because the unique_ptr members point to classes that the header only forward
// declares; their full definitions, such as those from command_line_runner.h and
// scale_server_runner.h, are needed at this point.
TForm1::~TForm1() = default;

void TForm1::prepareForEnd()
{
    // Makes changeEvent return before it reaches FormActivate or tray_, while removing the filter
    // stops the application's events from coming here.
    ending_ = true;
    QApplication::instance()->removeEventFilter(this);
}

QLabel* TForm1::label(int number) const
{
    // Labels count from 1 and slot 0 is a spare, so label(0) passes the bounds check without
    // naming a label. Numbers above 8 throw std::out_of_range, and so do negative ones, which
    // become huge when cast.
    return labels_.at(static_cast<std::size_t>(number));
}

QPushButton* TForm1::button(int number) const
{
    return buttons_.at(static_cast<std::size_t>(number));
}

QTimer* TForm1::timer(scale::MainTimer which) const
{
    return timers_.at(static_cast<std::size_t>(which));
}

// ---- Write mode ----------------------------------------------------------

void TForm1::setWriteMode(bool memoryOnly)
{
    writeMode_ = memoryOnly;
    ShowWriteMode(label(3), false);
}

// Runs may nest, so outer_ remembers what operatorWriteMode_ held on entry: empty for the
// outermost run, the operator's mode for an inner one. Say the operator works in memory only: the
// outer run saves true and sets writeMode_ to false, and the inner run keeps that true in outer_.
// When the inner run ends the mode stays false; when the outer one ends, true comes back.
TForm1::ForcedScaleMode::ForcedScaleMode(TForm1& form) : form_(form), outer_(form.operatorWriteMode_)
{
    // Only the outermost run saves the mode; an inner one would otherwise record the forced false
    // as the operator's choice.
    if (!form_.operatorWriteMode_)
        form_.operatorWriteMode_ = form_.writeMode_;
    form_.setWriteMode(false);
}

TForm1::ForcedScaleMode::~ForcedScaleMode()
{
    // Read before the next line overwrites it, since outer_ is empty in the outermost run.
    const bool operatorMode = *form_.operatorWriteMode_;
    form_.operatorWriteMode_ = outer_;
    // Tests whether outer_ holds a value, not what the value is: an outer_ holding false still
    // means an enclosing run, which needs the forced mode to go on.
    form_.setWriteMode(outer_ ? false : operatorMode);
}

void TForm1::ShowWriteMode(QLabel* target, bool explain)
{
    // A null label skips the explanation too, even when explain is set.
    if (!target)
        return;
    target->setText(writeMode_ ? kMemoryOnlyBanner : kScaleAndMemoryBanner);
    // Works on a copy of the label's own font, so its family and size stay as they were.
    QFont bold = target->font();
    bold.setBold(true);
    target->setFont(bold);
    target->setStyleSheet(writeMode_ ? QStringLiteral("color: blue;") : QStringLiteral("color: green;"));
    target->setToolTip(kWriteModeHint);
    target->setCursor(Qt::PointingHandCursor);
    // Comes last, so the label already shows the new mode when the dialog opens.
    if (explain)
        program_.dialog().ShowDialog(QStringLiteral("внимание"),
                                     writeMode_ ? kMemoryOnlyExplanation : kScaleAndMemoryExplanation,
                                     scale::DialogIcon::Warning, scale::DialogButtons::Ok, true, this);
}

// The sender may be a banner in another window. The main banner is then redrawn silently as well,
// so both agree, and the explanation appears once.
void TForm1::Label3Click(QLabel* sender)
{
    writeMode_ = !writeMode_;
    if (sender != label(3))
        ShowWriteMode(label(3), false);
    ShowWriteMode(sender, true);
}

// ---- Start-up and activation ---------------------------------------------

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!isMinimized())
        tray_->windowCameBack();
    // Show events recur, for instance when the window returns from the tray, but start-up must run
    // once. The flag is set before FormShow so that a show event arriving during it cannot start
    // it again.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    scale::ScaleContext& context = program_.context();
    // The list is filled before the settings are restored, because ComboBox1.ItemIndex is a stored
    // property and an index needs an entry to select.
    LoadScaleList();
    restoreMainWindowSettings();
    program_.F_ProgParam().restoreSettings();
    scale::ShowLogView(context);
    exchange::takeFieldSeparatorFromOptions(context, program_.services().options());
    button(2)->setFocus();
    // Only the exact text "1" means memory only; a missing, empty or different value gives the
    // scale-and-memory mode.
    const bool storedMemoryOnly = program_.F_ProgParam()
                                      .FormStorage1()
                                      .ReadStoredValue(QString::fromLatin1(TF_ProgParam::kModeProg))
                                      .toString() == QStringLiteral("1");
    if (storedMemoryOnly != writeMode_)
        writeMode_ = storedMemoryOnly;
    // The banner and the status lines as an activation draws them; a window
    // manager may not activate the window at once.
    FormActivate();
    std::vector<std::string> params;
    for (const QString& argument : program_.arguments())
        params.push_back(argument.toStdString());
    // Comes last, so a command-line job is examined with the scale list, options and write mode
    // already in place.
    commandLineRunner_->ParseCommandLine(params);
}

void TForm1::FormActivate()
{
    // Drawn before the busy test, so the banner is refreshed even while a command runs.
    ShowWriteMode(label(3), false);
    // The status lines re-sort the sets: never under a running command,
    // which may be walking through them (a dialog it shows, or its event
    // pump, can activate the window).
    if (program_.context().BusyDepth > 0)
        return;
    program_.context().Records.settleGoods();
    program_.context().Records.settleMessages();
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (ending_)
        return;
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    // In scale-server mode the minimise button takes the program to the
    // notification area.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) &&
        program_.services().options().CB_ScalesServer)
        tray_->HideToTray();
    // Restored from the task bar or by the window manager: the program is
    // no longer hidden, or its close box would do nothing from now on.
    else if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized) &&
             isVisible())
        tray_->windowCameBack();
}

void TForm1::setStatusLine(int number, const QString& text, bool noData)
{
    QLabel* line = label(number);
    line->setText(text);
    line->setStyleSheet(noData ? QStringLiteral("color: maroon;") : QStringLiteral("color: navy;"));
}

// ---- Progress --------------------------------------------------------------

void TForm1::setProgressText(const QString& text)
{
    label(4)->setText(text);
    gauge1_->setAccessibleName(text);
}

void TForm1::setGaugePercentText(bool on)
{
    gauge1_->setTextVisible(on);
}

void TForm1::setGauge(int min, int max, int position)
{
    // A progress bar paints itself at once on a new value; here its paint
    // waits for the windows' next pass, together with the rest.
    gauge1_->setUpdatesEnabled(false);
    // The range must come first, because QProgressBar ignores a value outside its current range.
    // On a bar still at 0..100, setGauge(0, 500, 250) would otherwise lose the 250.
    gauge1_->setRange(min, max);
    gauge1_->setValue(position);
    gauge1_->setUpdatesEnabled(true);
}

// ---- Busy look -------------------------------------------------------------

void TForm1::enterBusyLook(bool stopButtonEnabled)
{
    busyLook_ = true;
    // The focus comes back to the button that had it (close, test, new
    // scale, close the link, connection), else to the scale list. A command
    // started from another window gives that window its focus back as well.
    focusBeforeBusy_ = comboBox1_;
    // Recorded before anything is disabled, since Qt takes the focus away from a widget that gets
    // disabled. Button 7 is disabled below but not looked at here, so focus on it returns to the
    // scale list.
    for (int number : {1, 2, 3, 4, 6})
        if (button(number)->hasFocus())
            focusBeforeBusy_ = button(number);
    QWidget* focused = QApplication::focusWidget();
    // Both focus fields are QPointers, so a widget destroyed during the command reads as null
    // later and is skipped.
    focusElsewhereBeforeBusy_ = focused && focused->window() != this ? focused : nullptr;
    for (int number : {1, 2, 3, 4, 6, 7})
        button(number)->setEnabled(false);
    comboBox1_->setEnabled(false);
    for (QAction* action : busyActions_)
        action->setEnabled(false);
    for (QMenu* menu : topMenus_)
        menu->menuAction()->setEnabled(false);
    // Runs opposite to the other items: enabled only while a command runs, and disabled again in
    // leaveBusyLook.
    tray_->N2()->setEnabled(true);
    QPushButton* stop = button(5);
    stop->setEnabled(stopButtonEnabled);
    stop->show();
    if (stopButtonEnabled)
        stop->setFocus();
    // Override cursors stack up, so each call here needs exactly one leaveBusyLook to take its
    // cursor off.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TForm1::leaveBusyLook()
{
    // A call without a busy look does nothing; it must not pop a cursor that was never pushed or
    // announce a pending close.
    if (!busyLook_)
        return;
    busyLook_ = false;
    for (int number : {1, 2, 3, 4, 6, 7})
        button(number)->setEnabled(true);
    comboBox1_->setEnabled(true);
    for (QAction* action : busyActions_)
        action->setEnabled(true);
    for (QMenu* menu : topMenus_)
        menu->menuAction()->setEnabled(true);
    tray_->N2()->setEnabled(false);
    button(5)->hide();
    QApplication::restoreOverrideCursor();
    // Only after the widgets are enabled again, as a disabled one cannot take the focus.
    if (focusBeforeBusy_)
        focusBeforeBusy_->setFocus();
    // Set second, so a widget in another window wins over the main window's own.
    if (focusElsewhereBeforeBusy_ && focusElsewhereBeforeBusy_->isEnabled())
        focusElsewhereBeforeBusy_->setFocus();
    // A close granted during the command is carried out now that nothing
    // uses the windows any more.
    if (closePending_)
        emit deferredCloseDue();
}

// ---- Info window and the link test ----------------------------------------

void TForm1::N16Click()
{
    scale::ScaleContext& context = program_.context();
    context.Report.clear();
    context.Log.DeleteLogFile();
    context.Report.SaveAndShowReport();
}

// The scale's status with the connection window's values of the moment.
void TForm1::N1Click()
{
    LastStatus = exchange::reportScaleStatus(program_.context());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == comboBox1_) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (ComboBox1KeyDown(static_cast<QKeyEvent*>(event)->key()))
                return true;
            break;
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
                deleteSelectedScale();
                return true;
            }
            break;
        case QEvent::FocusIn:
            // Kept for Action7Execute, which chooses the help page by it. The focus events
            // themselves are not consumed and travel on.
            ScaleListFocused = true;
            break;
        case QEvent::FocusOut:
            ScaleListFocused = false;
            break;
        default:
            break;
        }
    } else if ((watched == label(3) || watched == label(5)) && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The banner toggles the write mode as Ctrl+R does, which is off
        // while a command runs.
        if (watched == label(3) && !busyLook_)
            Label3Click(label(3));
        else if (watched == label(5))
            Label5Click();
        // Consumed either way, also when a running command kept the banner click from toggling the
        // mode.
        return true;
    }
    // Reached by every event not consumed above, from any widget, including scale list keys that
    // ComboBox1KeyDown did not use.
    if (handleEscape(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vendrok::app
