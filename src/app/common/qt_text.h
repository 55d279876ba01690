#pragma once

#include <QString>

#include <string_view>

namespace vendrok::app {

// UTF-8 text of the scale and exchange code as Qt text.
inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace vendrok::app
