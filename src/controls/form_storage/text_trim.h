#pragma once

#include "platform/text_utils.h"

#include <QString>

namespace vendrok::controls {

// The text without characters of codes up to 32 at both ends (blanks and
// control characters; unlike QString::trimmed, other Unicode spaces stay).
inline QString trimControls(const QString& text)
{
    return QString::fromStdString(platform::trim(text.toStdString()));
}

} // namespace vendrok::controls
