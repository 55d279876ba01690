#pragma once

namespace vendrok::scale {

struct EncodedFields;
struct ScaleContext;

// Tells the operator, in the log, what a frame's texts lost on their way to
// the scale: each text cut to its field, and the characters sent as '?'.
void logFieldNotes(ScaleContext& ctx, const EncodedFields& fields);

} // namespace vendrok::scale
