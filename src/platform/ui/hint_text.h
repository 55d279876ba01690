#pragma once

#include <QString>

namespace vendrok::ui {

// A hint holds a short part for the tool tip and a long one for a status
// line, separated by "|"; the short part is the text before the first "|".
QString shortHint(const QString& hint);

} // namespace vendrok::ui
