#pragma once

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

class DataFileLoad;

// A type-4 line of an input file ("4;sub-code;value;"), on the database as
// it stands: 1 marks a PLU for deletion, 2 a message, 11 every goods record
// unchanged for more than the value in days, 21 every such message. A
// sub-code of 1, 2, 11 or 21 with a value of 0 or less does nothing; any
// other sub-code is reported. Never stops the reading.
bool ParseServerCommandLine(DataFileLoad& load);

// A type-5 line: marks every goods record and then every message of the
// database for upload. Nothing is logged.
void MarkAllForUpload(scale::ScaleContext& ctx);

} // namespace vendrok::exchange
