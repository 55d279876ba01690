/*
 * Scans from the front and stops at the first hit, so among duplicates the lowest index wins:
 * "RED" in "Blue", "red", "Red" gives 1.
 */
#include "grid/editing/find_first_match.h"

namespace vendrok::grid {

int FindFirstMatch(const QStringList& lines, const QString& text, bool partial)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const bool match = partial ? line.startsWith(text, Qt::CaseInsensitive)
                                   : QString::compare(line, text, Qt::CaseInsensitive) == 0;
        if (match) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace vendrok::grid
