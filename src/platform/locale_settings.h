#pragma once

#include <array>
#include <string>

namespace vendrok::platform {

// The regional settings the program formats and parses with. They are pinned
// to the Russian defaults whatever the environment (LANG, LC_*) says, so data
// files, logs and reports read the same on every machine. Texts are UTF-8.
struct LocaleSettings {
    std::string decimalSeparator;
    std::string thousandSeparator;
    std::string dateSeparator;
    std::string timeSeparator;
    std::string shortDateFormat;
    std::string longDateFormat;
    std::string shortTimeFormat;
    std::string longTimeFormat;
    // Month names, January first; the genitive form is used after a day number
    // ("5 марта").
    std::array<std::string, 12> shortMonthNames;
    std::array<std::string, 12> longMonthNames;
    std::array<std::string, 12> genitiveMonthNames;
    // Day names, Sunday first.
    std::array<std::string, 7> shortDayNames;
    std::array<std::string, 7> longDayNames;
    std::string currencyString;
    // Placement of the currency string: 0 "р.1", 1 "1р.", 2 "р. 1", 3 "1 р.".
    int currencyFormat = 1;
    int currencyDecimals = 2;

    static const LocaleSettings& russian();
};

// The settings the whole program uses.
inline const LocaleSettings& programLocale()
{
    return LocaleSettings::russian();
}

} // namespace vendrok::platform
