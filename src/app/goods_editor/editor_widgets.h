#pragma once

#include "app/common/window_parts.h"
#include <QFont>

#include <QKeySequence>

#include <functional>

class QAction;
class QLabel;
class QWidget;

namespace vendrok::scale {
struct CmdResult;
}

namespace vendrok::app {

// Pieces the goods and message editors share.

// The fixed-pitch font of the name sample, the message text and their
// rulers: Courier New where it is installed, else the desktop's fixed font.
QFont fixedPitchFont(int pixelSize, bool bold);

} // namespace vendrok::app
