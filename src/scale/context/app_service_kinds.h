#pragma once

#include <cstdint>

namespace vendrok::scale {

// Values exchanged with the windows through AppServices.

enum class DialogIcon : std::uint8_t { Warning = 0, Error = 1, Information = 2, Question = 3 };

enum class DialogButtons : std::uint8_t {
    Ok = 0,             // a single "&Ok"
    YesNo = 1,          // "Да" / "Нет", "Да" is the default
    YesNoDefaultNo = 2, // "Да" / "Нет", "Нет" is the default
    CodeOrBarcode = 3,  // "Код" / "Штрих-код"
    None = 4,           // no buttons; "Esc - продолжить работу."
};

// How the last dialog closed.
enum class DialogResultCode : std::uint8_t {
    Shown = 0,  // still showing, or never answered
    Yes = 1,    // "Да" really pressed (mouse, Enter or Space)
    No = 2,     // "Нет"
    Escape = 3, // Esc
};

// The program's windows, as far as scale and exchange code names them: to
// centre a dialog on, or to ask whether one is showing.
enum class AppWindow : std::uint8_t {
    Main,             // Form1
    ProgramOptions,   // F_ProgParam
    ConnectionParams, // F_Param
    HotKeys,          // F_KeysPLU
    ReadMessages,     // F_ReadMessages
    ReadGoods,        // F_ReadGoods
    DeleteGoods,      // F_DeleteGoods
    ScaleSettings,    // F_Setting
    Dialog,           // F_Dialog, while one exists
    MessageEditor,    // F_ChnMessage
    GoodsEditor,      // F_ChnGoods
    GoodsTable,       // F_SearchGoods
    MessagesTable,    // F_SearchMessages
};

// Tray pictures: 0..20 progress in steps of 5 per cent, then these.
inline constexpr int kTrayProgressPictures = 21;
inline constexpr int kTrayServerPicture = 21;
inline constexpr int kTrayCountdownPicture = 22;

// The main window's timers whose work is done by scale or exchange code.
enum class MainTimer : std::uint8_t {
    CommandLineJob,  // Timer1: runs the command-line job once, 1 s after start
    CloseCountdown,  // CloseTimer: 1 s ticks before closing after a job
    ServerTick,      // Timer_SS: the scale server's 1 s tick
    ServerStartStop, // Timer_StartStopSS: applies the scale-server option
    LinkIdleClose,   // ClosePort_CL5000: closes a CL link 20 s after its last exchange
};

// Names one of the scale server's error boxes, so that exactly that box can
// be closed later; kNoErrorBox names none.
using ErrorBoxHandle = std::uint64_t;
inline constexpr ErrorBoxHandle kNoErrorBox = 0;

// The main window's file dialogs.
enum class FileDialog : std::uint8_t {
    SaveGoods,            // SaveDialog1
    SaveMessages,         // SaveDialog2
    SaveGoodsAndMessages, // SaveDialog3
    OpenData,             // OpenDialog1
};

} // namespace vendrok::scale
