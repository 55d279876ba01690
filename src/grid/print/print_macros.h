#pragma once

#include "platform/date_time.h"

#include <QString>

#include <array>

namespace vendrok::grid {

struct TPageColontitle;

// The macros a page header or footer may hold, in the order they are
// replaced. "&&[Page]" (the macro after an escaping "&") stays as written.
inline constexpr std::array<const char*, 6> PageMacroNames = {"&[Page]",     "&[ShortDate]", "&[Date]",
                                                              "&[LongDate]", "&[Time]",      "&[Pages]"};

enum TReplaceFlag { rfReplaceAll = 0x1, rfIgnoreCase = 0x2 };

// Replaces Pattern by Value in S, leaving a Pattern that follows EscapeChar as
// it is (the escape character included).
QString ReplaceMacroText(const QString& S, const QString& Pattern, const QString& Value, QChar EscapeChar,
                         int Flags);

// The values of one print run's macros.
class PageMacros {
public:
    // Dates and time as of `now`; the page count as given.
    void MakeMacroValues(int pageCount, platform::DateTime now);
    // The text with the six macros replaced, "&[Page]" by `page`. Macro
    // names match in any letter case.
    QString ApplyPageMacros(const QString& text, int page);
    const QString& value(int index) const { return values_[index]; }

private:
    std::array<QString, 6> values_;
};

// Whether a header or footer text holds "&[Pages]" in exactly these letters;
// only then are the pages counted before printing.
bool UsesPagesMacro(const TPageColontitle& header, const TPageColontitle& footer);

} // namespace vendrok::grid
