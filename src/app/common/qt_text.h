#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vendrok::app {

// UTF-8 text of the scale and exchange code as Qt text.
inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt text as the scale and exchange code hold it.
inline std::string stdText(const QString& text)
{
    return text.toStdString();
}

} // namespace vendrok::app
