#include "app/program/program.h"

#include "app/connection/tf_param.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/main_window/ex_tray_icon_port.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/main_window/tray_icon_port.h"
#include "app/options/tf_prog_param.h"
#include "app/services/window_services.h"
#include "app/table_window/tf_search.h"

#include "scale/scale_context.h"

namespace vendrok::app {

namespace {

std::filesystem::path withTrailingSlash(std::filesystem::path folder)
{
    std::string text = folder.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

} // namespace

Program::Program(Options options, platform::Clock& clock) : arguments_(std::move(options.arguments))
{
    services_ = std::make_unique<WindowServices>(*this);
    context_ =
        std::make_unique<scale::ScaleContext>(*services_, clock, withTrailingSlash(options.programDir));
    dialog_ = std::make_unique<ProgramDialog>([this] {
        if (form1_)
            form1_->tray().RestoreFromTray();
    });

    // The main window first: it sets up the program folder's FormINI folder
    // that the others keep their settings in.
    form1_ = std::make_unique<TForm1>(*this, options.trayIcon ? std::move(options.trayIcon)
                                                              : std::make_unique<ExTrayIconPort>());
    services_->registerWindow(scale::AppWindow::Main, form1_.get());
    fParam_ = std::make_unique<TF_Param>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::ConnectionParams, fParam_.get());
    fProgParam_ = std::make_unique<TF_ProgParam>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::ProgramOptions, fProgParam_.get());
    tables_ = std::make_unique<TableWindows>(*context_, form1_.get());
    tables_->lists().askBeforeDelete = [this] { return fProgParam_->CB_TableDelete(); };
    services_->registerWindow(scale::AppWindow::GoodsTable, &tables_->F_SearchGoods());
    services_->registerWindow(scale::AppWindow::MessagesTable, &tables_->F_SearchMessages());
}

Program::~Program()
{
    form1_->prepareForEnd();
    tables_.reset();
    fProgParam_.reset();
    fParam_.reset();
    form1_.reset();
}

const std::filesystem::path& Program::ProgramDir() const
{
    return context_->ProgramDir;
}

void Program::start()
{
    // Restoring the options arms the scale server's start when its option is on.
    fProgParam_->restoreSettings();
    form1_->show();
}

} // namespace vendrok::app
