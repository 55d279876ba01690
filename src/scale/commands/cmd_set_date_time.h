#pragma once

namespace vendrok::scale {

struct DateTimeRecord;
class ScaleSession;
struct ScaleContext;

// Sets the date and then the time of an LP 1.6(II) scale from the computer's
// clock (the context's), as two commands. When the day changed between the
// two, the new date is sent again before the time, so that the scale never
// keeps yesterday's date with today's time. The time is not sent when the
// date failed. result.SentTime is the time that went out. Other generations
// are refused before the link opens.
void CmdSetDateTime(ScaleSession& session, DateTimeRecord& result);

} // namespace vendrok::scale
