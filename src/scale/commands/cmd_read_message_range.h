#pragma once

#include <cstdint>

namespace vendrok::scale {

class ScaleSession;
struct ScaleContext;

// Reads the messages first..last (1 <= first <= last <= 90000) from the scale
// into the message set, with the progress gauge and the stop flag, and reports
// in the set's Result: "Считано для <read>, нет данных у <empty>." on success
// (also after a stop, which the log tells with the last number read), or the
// message of the read that failed, which ends the range. The messages are
// collected apart and replace the set's content at the end, so the set holds
// exactly the messages read. A bad range, an LP 1.5 scale (which cannot give
// messages) or a link that does not open leave the set as it was. On the
// CL5000J family, whose messages live only in program memory, the set is left
// as it is and the status counts what memory holds in the range.
void CmdReadMessageRange(ScaleSession& session, std::int32_t first, std::int32_t last);

} // namespace vendrok::scale
