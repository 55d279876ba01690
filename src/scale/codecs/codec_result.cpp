/*
 * Puts both byte counts into the error text, received first, then needed.
 */
#include "scale/codecs/codec_result.h"

namespace vendrok::scale {

std::string shortReplyText(std::size_t got, std::size_t needed)
{
    return "Ошибка! Ответ весов неполный: " + std::to_string(got) + " байт из " + std::to_string(needed) +
           ".";
}

} // namespace vendrok::scale
