#pragma once

#include "scale/link/connection_params.h"

namespace vendrok::exchange {

class DataFileLoad;

// Parses the load's current type-1 line into the load's goods set. False
// stops the reading of the file.
//
// A line whose field does not convert is reported and dropped whole: an
// earlier line with the same PLU keeps its record. A PLU below 1 is refused
// the same way. In merge mode a line without a PLU takes the PLU of the
// database record with its item code, or the lowest free PLU; a line with
// neither PLU nor code always takes a free one.
bool ParseGoodsLine(DataFileLoad& load);

// Wraps the names of the load's goods, and of the goods in memory, again for
// the connection now in force, when its name lines are of other widths than
// those they were wrapped for.
void RewrapGoodsNames(DataFileLoad& load, const scale::ConnectionParams& now);

} // namespace vendrok::exchange
