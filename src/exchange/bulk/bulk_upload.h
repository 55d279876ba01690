#pragma once

#include <cstdint>

namespace vendrok::scale {
class ScaleSession;
struct CmdResult;
} // namespace vendrok::scale

namespace vendrok::exchange {

// How an upload of a whole set ended.
enum class UploadEnd : std::uint8_t {
    Refused,    // the set was empty or held a number below 1: nothing was sent
    Done,       // every record was written
    Incomplete, // it went to its end, but the option skipped records the scale did not take
    Failed,     // a failed write ended the upload
    Stopped,    // the operator's stop request ended it after a record
};

// Writes every record of the goods set to the scale with the one-PLU write,
// in the set's order, under one busy state with the progress gauge and the
// stop button. A link that does not open ends the upload; another failure
// ends it with the error dialog (in a command-line job too: it closes
// itself) unless the option CB_NotBreakSaveToSclaes skips it with a red
// line. Each record is written once, whatever the write commands do to the
// set meanwhile; should anything else change the goods while it runs, it
// stops there with a red line (Failed). status ends as the last write's
// status, or the refusal; after skipped records (Incomplete) as the first
// of their failures, so that it never says success for an upload that left
// records off the scale. The closing line is green only when every record
// was written. The write mode is the caller's.
UploadEnd SaveInCAS_Goods(scale::ScaleSession& session, scale::CmdResult& status);

// The same for the message set with the one-message write; the write mode is
// set to scale and memory for the loop.
UploadEnd SaveInCAS_Mess(scale::ScaleSession& session, scale::CmdResult& status);

} // namespace vendrok::exchange
