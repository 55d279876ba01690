#pragma once

#include "scale/context/spin_bounds.h"

#include <cstdint>
#include <string>

namespace vendrok::scale {

// The options window's values, read at the moment of use. Field names follow
// its controls; the initialisers are the values a fresh installation shows.
struct ProgramOptions {
    static constexpr SpinBounds kRS_TimerBounds{1, 600};
    static constexpr SpinBounds kRS_DelOldBounds{1, 1000};

    std::string Separator = ";";          // field separator of data files (at most one character)
    std::string SepEnter = "|";           // name line-break marker (at most one character)
    bool CB_ScalesServer = false;         // scale-server mode
    bool CB_GoodSort = false;             // goods sorted by group and name instead of PLU
    bool CB_NotBreak = false;             // a field error in a goods line stops reading the file
    bool CB_NotBreakSaveToSclaes = false; // a failed write during an upload is logged and skipped
    bool CB_AutoSave = true;              // both sets are saved to Tables.dat on exit
    bool CB_TXT_Log = false;              // the info window shows plain text instead of HTML
    bool CB_TrayIcon = true;              // the tray icon is shown during commands
    bool CB_HideAutoLoad = false;         // a command-line load job hides the program to the tray
    bool CB_Break = false;                // stop button shown disabled; range loops pump no events

    // Scale server.
    std::string DE_ScalesDir = " не задан"; // the scales folder
    std::int32_t RS_Timer = 1;              // minutes between two checks
    std::string SS_Mask = "Vygruzka*.txt";  // mask of the input files
    bool CB_DelOld = true;                  // age out goods not seen for RS_DelOld days
    std::int32_t RS_DelOld = 30;            // days
    bool CB_BreakOnError = true;            // a transfer error ends the transfer loop
    bool CB_NotDelFileOnError = true;       // an input file stays after a transfer error
    bool CB_Backup = true;                  // back up input files before deleting them
    bool CB_MessageOnError = true;          // a transfer error shows the error box
    bool CB_AlwaysDownload = true;          // upload every record of a file, changed or not

    friend bool operator==(const ProgramOptions&, const ProgramOptions&) = default;
};

} // namespace vendrok::scale
