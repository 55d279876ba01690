#pragma once

#include <QString>

namespace vendrok::grid {

// Why an edit mask in the classic notation cannot be given to the editor as
// a Qt input mask, or empty when it can. Qt always keeps the literals in the
// text and puts the blanks of optional places last, so a mask that drops its literals
// (second field "0") or puts those blanks in front ("!" with optional places)
// would edit the value wrongly.
QString EditMaskProblem(const QString& mask);

} // namespace vendrok::grid
