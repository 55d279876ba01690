/*
 * Decides emptiness from a message's leading lines alone, their number set by the scale model.
 */
#include "scale/records/message_lines.h"

#include "platform/text_utils.h"

#include <algorithm>

namespace vendrok::scale {

std::size_t messageLinesHeld(ScaleModel model)
{
    constexpr std::size_t kLinesShown = 8;
    return model == ScaleModel::CL3000 ? kMessageLines : kLinesShown;
}

bool messageIsEmpty(const MessageRecord& message, ScaleModel model)
{
    // At most 19, the size of S, so end stays inside the array.
    const auto end = message.S.begin() + static_cast<std::ptrdiff_t>(messageLinesHeld(model));
    // Text only in S[8] still counts as empty, except on the CL3000.
    return std::all_of(message.S.begin(), end,
                       [](const MessageLine& line) { return platform::trimView(line).empty(); });
}

} // namespace vendrok::scale
