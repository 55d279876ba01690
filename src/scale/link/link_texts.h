#pragma once

#include <string>
#include <string_view>

namespace vendrok::scale {

// The texts the link writes into status records and the operation log.
namespace link_text {
inline constexpr std::string_view kNoParameters = "Ошибка! Не заданы параметры подключения к весам.";
inline constexpr std::string_view kNoAddress = "Ошибка! Не задан IP весов.";
inline constexpr std::string_view kNoPort = "Ошибка! Не задан СОМ-порт весов.";
// %s is the port name, put in by text replacement, never by a format call.
inline constexpr std::string_view kPortNotFound = "СОМ-порт: \"%s\" не найден.";
inline constexpr std::string_view kPortBusy = "СОМ-порт: \"%s\" занят другим приложением.";
inline constexpr std::string_view kUsingScale = "используем весы: ";
inline constexpr std::string_view kPortOpened = "открыт ";
inline constexpr std::string_view kSerialClosed = "СОМ порт \"%s\" закрыт";
inline constexpr std::string_view kTcpClosedPort = " порт ";
inline constexpr std::string_view kTcpClosedIp = " IP: ";
inline constexpr std::string_view kTcpClosedEnd = " закрыт";
inline constexpr std::string_view kRepeat = " Ошибка связи, повтор команды, попытка ";
inline constexpr std::string_view kReopening = " Открываем порт ";
inline constexpr std::string_view kChecksumRefused = " Весы вернули Ошибку контрольной суммы! ";
inline constexpr std::string_view kStopped = " Операция прервана пользователем! ";

// The pattern with its "%s" replaced by the value.
inline std::string withValue(std::string_view pattern, std::string_view value)
{
    std::string text(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}
} // namespace link_text

} // namespace vendrok::scale
