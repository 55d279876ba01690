#pragma once

#include <QString>

namespace vendrok::controls {

// The plain folder dialog (the other look beside the folder browser): it
// starts at `directory` when that folder exists; on true `directory` holds
// the choice. Without `allowCreate` no folder can be made in it.
bool SelectDirectory(QString& directory, bool allowCreate);

} // namespace vendrok::controls
