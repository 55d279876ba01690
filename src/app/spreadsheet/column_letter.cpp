/*
 * Turns column numbers into one or two letters, limited to A to ZZ.
 */
#include "app/spreadsheet/column_letter.h"

namespace vendrok::app {

namespace {
constexpr int kLastColumn = 702; // "ZZ"
char letter(int n)
{
    return static_cast<char>('A' + n - 1);
}
} // namespace

std::string ColumnLetter(int column)
{
    if (column < 1)
        column = 1;
    if (column > kLastColumn)
        column = kLastColumn;
    if (column <= 26)
        return std::string(1, letter(column));
    const int q = column / 26;
    const int r = column % 26;
    // There is no zero digit, so a multiple of 26 ends in Z and borrows one: 52 has q 2 and r 0
    // and gives "AZ".
    if (r == 0)
        return {letter(q - 1), 'Z'};
    return {letter(q), letter(r)};
}

std::string cellAddress(int column, int row)
{
    return ColumnLetter(column) + std::to_string(row);
}

} // namespace vendrok::app
