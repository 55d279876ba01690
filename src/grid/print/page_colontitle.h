#pragma once

#include "grid/print/print_options.h"

#include <QFont>
#include <QStringList>

namespace vendrok::grid {

// A page header or footer: three texts (left, centre, right) in one font, and
// the rule that separates it from the grid.
struct TPageColontitle {
    QStringList CenterText;
    QFont Font;
    QStringList LeftText;
    TPageColontitleLineType LineType = TPageColontitleLineType::pcltNon;
    QStringList RightText;

    // Copies the texts and the font; the line type stays.
    void Assign(const TPageColontitle& other)
    {
        LeftText = other.LeftText;
        CenterText = other.CenterText;
        RightText = other.RightText;
        Font = other.Font;
    }
};

// The list's lines joined by line breaks, without a final one.
QString TrimmedStringsText(const QStringList& lines);

} // namespace vendrok::grid
