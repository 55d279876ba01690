#pragma once

#include <string_view>

namespace vendrok::scale {

// How the program names itself: the main window's caption and the
// application title, the version line, and the line about its web page.
inline constexpr std::string_view kProgramTitle =
    "Vendrok для весов CAS CL5000(J), LP-II, LP-1.6, LP-1.5 (Ethernet, RS-232) ";
inline constexpr std::string_view kVersionLine = "Vendrok, версия 0.1.0";
inline constexpr std::string_view kHomePageLine = "Описание программы: Docs/index.htm (F1)";
// The subject of a message to the program's support (the address is the
// installer's to fill in).
inline constexpr std::string_view kSupportMailSubject = "Vendrok: вопрос по программе";

} // namespace vendrok::scale
