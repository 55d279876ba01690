#pragma once

#include <QString>
#include <QStringList>

namespace vendrok::grid {

// The first line equal to `text` ignoring case or, with `partial`, the first
// line that starts with it; -1 when none.
int FindFirstMatch(const QStringList& lines, const QString& text, bool partial);

} // namespace vendrok::grid
