#pragma once

#include <string>
#include <string_view>

namespace vendrok::exchange {

// Texts the scale server's parts share.

// Server steps and command lines begin their log lines with this...
inline constexpr std::string_view kServerPrefix = " Сервер Весов: ";
// ...and merge results, ageing and duplicate-code reports with this.
inline constexpr std::string_view kMergePrefix = " СВ: ";

// The main window's caption and the application title while the server runs.
inline constexpr std::string_view kServerTitle =
    "Сервер Весов для CAS CL5000, LP-II, LP-1.6, LP-1.5 (Ethernet, RS-232) ";

// The two lines of the server's dialog texts are separated by LF CR.
inline constexpr std::string_view kDialogLineBreak = "\n\r";

// The scale's database in each scale folder, and the server's own folders
// beside it.
inline constexpr std::string_view kDatabaseName = "ScalesBD.dat";
inline constexpr std::string_view kBackupFolder = "Backup";
inline constexpr std::string_view kLogsFolder = "Logs";

// Where the log lines of a run say to look for the options.
inline constexpr std::string_view kSeeOptions = "\"параметры программы\"";

// A file or folder name in the log, between double-quote characters.
inline std::string quotedName(std::string_view name)
{
    return "\"" + std::string(name) + "\"";
}

} // namespace vendrok::exchange
