#pragma once

#include <cstdint>
#include <string_view>

namespace vendrok::scale {

// Texts more than one message command writes.
namespace message_text {
// The blue line of the one-message read and write, followed by the number.
inline constexpr std::string_view kRead = "Чтение сообщения";
inline constexpr std::string_view kWrite = "Запись сообщения";
inline constexpr std::string_view kNumber = " № ";
// LP 1.5 scales cannot give their messages.
inline constexpr std::string_view kReadNotImplemented =
    "Чтение сообщения не реализовано в данной версии весов.";
} // namespace message_text

} // namespace vendrok::scale
