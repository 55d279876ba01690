/*
 * Sets up the window's shortcuts and the scale list's popup menu, and carries out the help, about,
 * mail, print and log commands. Printing brings the info view up to date first and then prints its
 * browser. The goods and messages tables enter through the row hooks, which are refused while a
 * command is busy and otherwise pass the row's ID to record_hooks, together with the editor
 * callbacks from recordWindows_ or, for deletions, the current write mode.
 */
#include "app/main_window/tform1.h"

#include "app/common/qt_text.h"
#include "app/dialog/program_dialog.h"
#include "app/main_window/help_pages.h"
#include "app/main_window/info_view.h"
#include "app/main_window/record_hooks.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include "exchange/menu_commands/save_menu_commands.h"
#include "scale/context/busy_state.h"
#include "scale/context/program_identity.h"
#include "scale/context/scale_context.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QUrlQuery>

namespace vendrok::app {

void TForm1::buildActions()
{
    // No menu and an empty caption: these actions are reached by their keys.
    const auto action = [this](const char* name, QKeySequence key, std::function<void()> handler) {
        return addItem(nullptr, {name, QString(), key}, std::move(handler));
    };
    action("Action1", QKeySequence(Qt::ALT | Qt::Key_C), [this] { Button3Click(); });
    action("Action2", QKeySequence(Qt::ALT | Qt::Key_H), [this] { program_.context().Link.CloseLink(); });
    action("Action3", QKeySequence(Qt::Key_F5), [this] { N1Click(); });
    action("Action4", QKeySequence(Qt::Key_F8), [this] { program_.context().Link.CloseLink(); });
    action("Action5", QKeySequence(Qt::Key_F4), [this] {
        comboBox1_->setFocus();
        comboBox1_->showPopup();
    });
    // Passes the main banner as the sender, so the key does just what a click on the banner does,
    // explanation included.
    action("Action6", QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Label3Click(label(3)); });

    // Made directly and not through addItem, and not added here to busyActions_, the list
    // enterBusyLook disables.
    auto* action7 = new QAction(this);
    action7->setObjectName(QStringLiteral("Action7"));
    action7->setShortcut(QKeySequence(Qt::Key_F1));
    connect(action7, &QAction::triggered, this, [this] { Action7Execute(); });
    // Being a child of the window is not enough: a shortcut works only once its action has been
    // added to a widget.
    addAction(action7);
}

void TForm1::buildScaleListMenu()
{
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    popupMenu1_->addAction(QStringLiteral("изменить параметры связи весов"), this, [this] { Button6Click(); })
        ->setObjectName(QStringLiteral("PopupEditScale"));
    popupMenu1_
        ->addAction(QStringLiteral("ввод новых весов"), this,
                    [this] {
                        const int before = comboBox1_->count();
                        Button3Click();
                        if (comboBox1_->count() >= before)
                            Button6Click();
                    })
        ->setObjectName(QStringLiteral("PopupNewScale"));
    popupMenu1_->addAction(QStringLiteral("удаление текущих"), this, [this] { deleteSelectedScale(); })
        ->setObjectName(QStringLiteral("PopupDeleteScale"));
    popupMenu1_
        ->addAction(QStringLiteral("сгенерировать параметры связи"), this,
                    [this] { exchange::logLinkParams(program_.context()); })
        ->setObjectName(QStringLiteral("N11"));
    // popup() wants screen coordinates, hence mapToGlobal. For a button 25 pixels high the point
    // is (3, 25) within it, so the menu opens just under its lower edge.
    connect(button(7), &QPushButton::clicked, this,
            [this] { popupMenu1_->popup(button(7)->mapToGlobal(QPoint(3, button(7)->height()))); });
    // Off while a command runs, as the buttons and menus are: the menu may
    // have been open when a timer started one.
    busyActions_ << popupMenu1_->actions();
    // Without this policy Qt does not emit customContextMenuRequested, and a right click on the
    // list would not open the menu.
    comboBox1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(comboBox1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu1_->popup(comboBox1_->mapToGlobal(at)); });
}

void TForm1::Action7Execute()
{
    // The scale line counts as focused when the list or button 2 has the focus. FormShow puts the
    // focus on button 2, so F1 pressed right after start-up, with the focus still there, opens the
    // connection page.
    const bool onScaleLine = ScaleListFocused || button(2)->hasFocus();
    OpenHelpPage(helpPagePath(program_.ProgramDir(), onScaleLine ? kHelpConnectionPage : kHelpIndexPage));
}

void TForm1::NN2Click()
{
    // The text is taken from labels 5 and 6 as they stand, so a change to either shows up here as
    // well.
    program_.dialog().ShowDialog(QStringLiteral("О программе"),
                                 label(5)->text() + QStringLiteral("\r\r") + label(6)->text(),
                                 scale::DialogIcon::Information, scale::DialogButtons::Ok, true, this);
}

void TForm1::Label5Click()
{
    QUrl mail(QStringLiteral("mailto:"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), qtText(scale::kSupportMailSubject));
    mail.setQuery(query);
    QDesktopServices::openUrl(mail);
}

void TForm1::N33Click()
{
    // With CB_TXT_Log on there is nothing to preview from WebBrowser1, so the command ends
    // quietly; N46Click keeps the same rule.
    if (program_.services().options().CB_TXT_Log)
        return;
    // print() takes the document as the browser holds it, so pending changes have to reach the
    // view first.
    infoView_->refreshNow();
    // Declared before the preview, which keeps a pointer to it, and therefore destroyed after it.
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, this);
    // The preview asks for the pages when it opens and again when the page setup changes, so the
    // handler must be able to print the whole document repeatedly.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { infoView_->WebBrowser1()->print(target); });
    preview.exec();
}

void TForm1::N46Click()
{
    if (program_.services().options().CB_TXT_Log)
        return;
    infoView_->refreshNow();
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // The dialog writes the chosen printer and settings into printer; cancelling leaves without
    // printing.
    if (dialog.exec() == QDialog::Accepted)
        infoView_->WebBrowser1()->print(&printer);
}

void TForm1::N50Click()
{
    // Writes out what is still buffered, so the program that opens the file finds the latest lines
    // in it.
    program_.context().Log.flush();
    openWithDesktop(program_.context().Log.LogFilePath());
}

// The hooks the goods and messages tables call on a row. A table stays open
// while a command it started runs (a deletion), and its keys reach it from
// the command's event pump: they start nothing then.

void TForm1::GoodsRowEdit(const QString& resultId)
{
    // refusedWhileBusy returns true when a command is running, and the key press then ends here.
    // Otherwise the editor is opened through the callback in recordWindows_, which must have been
    // filled in beforehand.
    if (!scale::refusedWhileBusy(program_.context()))
        record_hooks::GoodsRowEdit(resultId, recordWindows_.openGoodsEditor);
}

void TForm1::GoodsRowInsert(const QString& resultId)
{
    if (!scale::refusedWhileBusy(program_.context()))
        record_hooks::GoodsRowInsert(program_.context(), resultId, recordWindows_.openGoodsEditor);
}

void TForm1::GoodsRowDelete(const QString& resultId)
{
    // The write mode is read at the moment of deletion: a blue banner gives MemoryOnly, a green
    // one ScaleAndMemory. CB_TableDelete is likewise read afresh for each call.
    if (!scale::refusedWhileBusy(program_.context()))
        record_hooks::GoodsRowDelete(program_.context(), commandWriteMode(), resultId,
                                     program_.F_ProgParam().CB_TableDelete());
}

void TForm1::MessageRowEdit(const QString& resultId)
{
    if (!scale::refusedWhileBusy(program_.context()))
        record_hooks::MessageRowEdit(resultId, recordWindows_.openMessageEditor);
}

void TForm1::MessageRowInsert(const QString& resultId)
{
    if (!scale::refusedWhileBusy(program_.context()))
        record_hooks::MessageRowInsert(resultId, recordWindows_.openMessageEditor);
}

void TForm1::MessageRowDelete(const QString& resultId)
{
    // Follows the banner's mode just as the goods deletion does, so both tables treat the scale
    // alike.
    if (!scale::refusedWhileBusy(program_.context()))
        record_hooks::MessageRowDelete(program_.context(), commandWriteMode(), resultId,
                                       program_.F_ProgParam().CB_TableDelete());
}

} // namespace vendrok::app
