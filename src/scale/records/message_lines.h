#pragma once

#include "scale/models/scale_model.h"
#include "scale/records/message_record.h"

#include <cstddef>

namespace vendrok::scale {

// The lines a model's messages hold: the first 8, or all 19 on the CL3000.
std::size_t messageLinesHeld(ScaleModel model);

// A message counts as empty when none of the lines the model holds has more
// than blanks.
bool messageIsEmpty(const MessageRecord& message, ScaleModel model);

} // namespace vendrok::scale
