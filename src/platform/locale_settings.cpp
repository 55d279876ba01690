/*
 * Builds one constant set of Russian regional settings and hands out a reference to it.
 */
#include "platform/locale_settings.h"

namespace vendrok::platform {

const LocaleSettings& LocaleSettings::russian()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. The initializers must follow the field order of the struct, as designated
    // initializers require. The thousand separator is a no-break space, which does not compare
    // equal to a plain blank.
    static const LocaleSettings settings{
        .decimalSeparator = ",",
        .thousandSeparator = "\u00A0",
        .dateSeparator = ".",
        .timeSeparator = ":",
        .shortDateFormat = "dd.MM.yyyy",
        .longDateFormat = "d MMMM yyyy 'г.'",
        .shortTimeFormat = "H:mm",
        .longTimeFormat = "H:mm:ss",
        .shortMonthNames = {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя",
                            "дек"},
        .longMonthNames = {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь",
                           "Октябрь", "Ноябрь", "Декабрь"},
        .genitiveMonthNames = {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа",
                               "сентября", "октября", "ноября", "декабря"},
        .shortDayNames = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"},
        .longDayNames = {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"},
        .currencyString = "р.",
        .currencyFormat = 1,
        .currencyDecimals = 2,
    };
    return settings;
}

} // namespace vendrok::platform
