#pragma once

#include <QString>

namespace vendrok::controls {

// The text without characters of codes up to 32 at both ends (blanks and
// control characters; unlike QString::trimmed, other Unicode spaces stay).
inline QString trimControls(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

} // namespace vendrok::controls
