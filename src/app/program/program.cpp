#include "app/program/program.h"

#include "app/connection/tf_param.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_editor/tf_chn_goods.h"
#include "app/main_window/ex_tray_icon_port.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/main_window/tray_icon_port.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/options/tf_prog_param.h"
#include "app/services/window_services.h"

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
    // The editors next (most questions of the program centre on the goods editor).
    fChnGoods_ = std::make_unique<TF_ChnGoods>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::GoodsEditor, fChnGoods_.get());
    fChnMessage_ = std::make_unique<TF_ChnMessage>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::MessageEditor, fChnMessage_.get());
    fParam_ = std::make_unique<TF_Param>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::ConnectionParams, fParam_.get());
    fProgParam_ = std::make_unique<TF_ProgParam>(*this, form1_.get());
    services_->registerWindow(scale::AppWindow::ProgramOptions, fProgParam_.get());
}

Program::~Program()
{
    form1_->prepareForEnd();
    fProgParam_.reset();
    fParam_.reset();
    fChnMessage_.reset();
    fChnGoods_.reset();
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
