/*
 * Holds received bytes up to a fixed limit and hands them out from the front.
 */
#include "scale/link/rx_buffer.h"

#include "scale/link/reply_reader.h"

#include <algorithm>

namespace vendrok::scale {

std::optional<std::string> RxBuffer::take(std::size_t n)
{
    // A short buffer stays untouched, so the caller can append more and ask again.
    if (bytes_.size() < n)
        return std::nullopt;
    std::string head = bytes_.substr(0, n);
    bytes_.erase(0, n);
    return head;
}

void RxBuffer::append(std::string_view bytes)
{
    const std::size_t room = kMaxReplyBytes - std::min(kMaxReplyBytes, bytes_.size());
    bytes_.append(bytes.substr(0, std::min(room, bytes.size())));
}

} // namespace vendrok::scale
