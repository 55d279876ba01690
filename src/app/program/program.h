#pragma once

#include "app/main_window/tray_icon_port.h"
#include "scale/commands/write_mode.h"

#include <QStringList>

#include <filesystem>
#include <memory>

class QWidget;

namespace vendrok::platform {
class Clock;
}
namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::app {

class CloseInProgressGuard;
class ProgramDialog;
class TF_ChnGoods;
class TF_ChnMessage;
class TF_DeleteGoods;
class TF_KeysPLU;
class TableWindows;
class TF_Param;
class TF_ProgParam;
class TF_ReadGoods;
class TF_ReadMessages;
class TF_Setting;
class TForm1;
class WindowServices;

// One run of the program: the state of the scale and exchange code, the
// services they reach the windows through, and the windows, created in their
// fixed order (the main window first: the others build the paths of their
// settings files on the program folder it sets up) and destroyed in the
// reverse order, each window saving its settings as it goes.
class Program {
public:
    struct Options {
        std::filesystem::path programDir; // with or without a trailing "/"
        QStringList arguments;            // the command line after the program's name
        // The notification-area icon; none: the desktop's.
        std::unique_ptr<TrayIconPort> trayIcon;
    };

    Program(Options options, platform::Clock& clock);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Restores the options and shows the main window; its first show does
    // the rest of the start-up.
    void start();

    scale::ScaleContext& context() const { return *context_; }
    WindowServices& services() const { return *services_; }
    ProgramDialog& dialog() const { return *dialog_; }
    TForm1& Form1() const { return *form1_; }
    // None while the main window is being made.
    TForm1* Form1Ptr() const { return form1_.get(); }
    // The write mode the main window's banner shows now, for the commands.
    scale::WriteMode writeMode() const;
    TF_ChnGoods& F_ChnGoods() const { return *fChnGoods_; }
    TF_ChnMessage& F_ChnMessage() const { return *fChnMessage_; }
    TF_Param& F_Param() const { return *fParam_; }
    TF_ProgParam& F_ProgParam() const { return *fProgParam_; }
    TF_Setting& F_Setting() const { return *fSetting_; }
    TF_DeleteGoods& F_DeleteGoods() const { return *fDeleteGoods_; }
    TF_ReadMessages& F_ReadMessages() const { return *fReadMessages_; }
    TF_ReadGoods& F_ReadGoods() const { return *fReadGoods_; }
    TF_KeysPLU& F_KeysPLU() const { return *fKeysPLU_; }
    // The goods and messages table windows; none while they are being made.
    TableWindows* tables() const { return tables_.get(); }
    const QStringList& arguments() const { return arguments_; }
    // The program folder with a trailing "/".
    const std::filesystem::path& ProgramDir() const;

private:
    // First made, last gone: every window's close is watched.
    std::unique_ptr<CloseInProgressGuard> closeGuard_;
    QStringList arguments_;
    std::unique_ptr<WindowServices> services_;
    std::unique_ptr<scale::ScaleContext> context_;
    std::unique_ptr<ProgramDialog> dialog_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TF_ChnGoods> fChnGoods_;
    std::unique_ptr<TF_ChnMessage> fChnMessage_;
    std::unique_ptr<TF_DeleteGoods> fDeleteGoods_;
    std::unique_ptr<TF_ReadGoods> fReadGoods_;
    std::unique_ptr<TF_ReadMessages> fReadMessages_;
    std::unique_ptr<TF_Setting> fSetting_;
    std::unique_ptr<TF_Param> fParam_;
    std::unique_ptr<TF_ProgParam> fProgParam_;
    std::unique_ptr<TF_KeysPLU> fKeysPLU_;
    std::unique_ptr<TableWindows> tables_;
};

} // namespace vendrok::app
