#pragma once

namespace vendrok::exchange {

class DataFileLoad;

// Parses the load's current type-3 line ("3; key; value;") into the load's
// connection parameters. An unknown key is ignored; a value that does not
// convert is reported and stops the reading (false).
bool ParseLinkParamLine(DataFileLoad& load);

} // namespace vendrok::exchange
