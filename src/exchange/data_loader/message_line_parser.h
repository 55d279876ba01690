#pragma once

namespace vendrok::exchange {

class DataFileLoad;

// Parses the load's current type-2 line into the load's message set. False
// (a number that does not convert) stops the reading of the file. A message
// whose lines are all empty is reported and not stored; a later line with
// the same number replaces the earlier one's message.
bool ParseMessageLine(DataFileLoad& load);

} // namespace vendrok::exchange
