/*
 * Builds the long-lived parts of the program, connects them and takes the windows down again. The
 * services come first, then the scale context, the dialog and the main window, which is the parent
 * of the other windows; the windows are registered with the services as they are made. Hooks let
 * the tables call the main window, and the main window open tables and editors. start() is for
 * afterwards, when all windows exist.
 */
#include "app/program/program.h"

#include "app/common/close_in_progress_guard.h"
#include "app/connection/tf_param.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_deletion/tf_delete_goods.h"
#include "app/goods_editor/tf_chn_goods.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/goods_range/tf_read_goods.h"
#include "app/hot_keys/tf_keys_plu.h"
#include "app/main_window/ex_tray_icon_port.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/main_window/tray_icon_port.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/message_range/tf_read_messages.h"
#include "app/options/tf_prog_param.h"
#include "app/scale_settings/tf_setting.h"
#include "app/services/window_services.h"
#include "app/table_window/tf_search.h"

#include "scale/context/scale_context.h"

namespace vendrok::app {

namespace {

std::filesystem::path withTrailingSlash(std::filesystem::path folder)
{
    // For example, "/opt/app" becomes "/opt/app/", while "/opt/app/" stays as it is.
    std::string text = folder.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

} // namespace

Program::Program(Options options, platform::Clock& clock)
    : closeGuard_(std::make_unique<CloseInProgressGuard>()), arguments_(std::move(options.arguments))
{
    // Only the arguments have been moved out of options so far; programDir and trayIcon are still
    // in place for the steps below.
    services_ = std::make_unique<WindowServices>(*this);
    context_ = std::make_unique<scale::ScaleContext>(services_->roles(), clock,
                                                     withTrailingSlash(options.programDir));
    // The dialog exists before the main window, so form1_ is looked at when the callback runs;
    // while it is still null, nothing happens.
    dialog_ = std::make_unique<ProgramDialog>([this] {
        if (form1_)
            form1_->tray().RestoreFromTray();
    });

    // The main window first: it sets up the program folder's FormINI folder
    // that the others keep their settings in.
    form1_ = std::make_unique<TForm1>(*this, options.trayIcon ? std::move(options.trayIcon)
                                                              : std::make_unique<ExTrayIconPort>());
    services_->registerWindow(scale::AppWindow::Main, form1_.get());
    // The editors next (most questions of the program centre on the goods editor).
    fChnGoods_ = std::make_unique<TF_ChnGoods>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::GoodsEditor, fChnGoods_.get());
    fChnMessage_ = std::make_unique<TF_ChnMessage>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::MessageEditor, fChnMessage_.get());
    // Then in their fixed order: settings, deletion, message range, goods
    // range, connection, options, hot keys, with the table windows between the
    // two range readers.
    fSetting_ = std::make_unique<TF_Setting>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::ScaleSettings, fSetting_.get());
    fDeleteGoods_ = std::make_unique<TF_DeleteGoods>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::DeleteGoods, fDeleteGoods_.get());
    fReadMessages_ = std::make_unique<TF_ReadMessages>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::ReadMessages, fReadMessages_.get());
    tables_ = std::make_unique<TableWindows>(*context_, form1_.get());
    // The tables call the main window's record hooks.
    TForm1& form1 = *form1_;
    // The hooks are filled by position and have the same form, so two swapped entries would still
    // compile. They hold a reference to the main window, which is valid because the destructor
    // ends the tables first.
    tables_->lists().hooks = {
        [&form1](const QString& id) { form1.GoodsRowEdit(id); },
        [&form1](const QString& id) { form1.GoodsRowInsert(id); },
        [&form1](const QString& id) { form1.GoodsRowDelete(id); },
        [&form1](const QString& id) { form1.MessageRowEdit(id); },
        [&form1](const QString& id) { form1.MessageRowInsert(id); },
        [&form1](const QString& id) { form1.MessageRowDelete(id); },
    };
    tables_->lists().writeMode = [&form1] { return form1.commandWriteMode(); };
    RecordWindows& records = form1_->recordWindows();
    // These capture this and fetch the window at the time of the call.
    records.showGoodsTable = [this] { tables_->lists().ShowGoodsTable(false); };
    records.showMessagesTable = [this] { tables_->lists().ShowMessagesTable(false); };
    records.openGoodsEditor = [this](std::int32_t plu) { fChnGoods_->openOn(plu); };
    // The editor tells the user itself when it refuses a number, so the result of openOn() is not
    // used.
    records.openMessageEditor = [this](std::int32_t number) { fChnMessage_->openOn(number); };
    services_->registerWindow(scale::AppWindow::GoodsTable, &tables_->F_SearchGoods());
    services_->registerWindow(scale::AppWindow::MessagesTable, &tables_->F_SearchMessages());
    fReadGoods_ = std::make_unique<TF_ReadGoods>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::ReadGoods, fReadGoods_.get());
    fParam_ = std::make_unique<TF_Param>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::ConnectionParams, fParam_.get());
    fProgParam_ = std::make_unique<TF_ProgParam>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::ProgramOptions, fProgParam_.get());
    fKeysPLU_ = std::make_unique<TF_KeysPLU>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::HotKeys, fKeysPLU_.get());
}

Program::~Program()
{
    // Called while the other windows still exist.
    form1_->prepareForEnd();
    // The windows have the main window as their Qt parent, and a QWidget deletes its remaining
    // children. They must go before form1_, or they would be deleted once by the parent and again
    // by their own pointers. The order is the reverse of construction.
    fKeysPLU_.reset();
    fProgParam_.reset();
    fParam_.reset();
    fReadGoods_.reset();
    tables_.reset();
    fReadMessages_.reset();
    fDeleteGoods_.reset();
    fSetting_.reset();
    fChnMessage_.reset();
    fChnGoods_.reset();
    form1_.reset();
}

scale::WriteMode Program::writeMode() const
{
    return form1_->commandWriteMode();
}

const std::filesystem::path& Program::ProgramDir() const
{
    return context_->ProgramDir;
}

void Program::start()
{
    // Restoring the options arms the scale server's start when its option is on.
    fProgParam_->restoreSettings();
    // Shown after the restore, so the window first appears with the stored options applied.
    form1_->show();
}

} // namespace vendrok::app
