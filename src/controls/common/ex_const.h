#pragma once

#include <QCursor>

namespace vendrok::controls {

// Cursors of the controls by their numbers: a hand and a dragging hand.
constexpr int EX_HANDCUR = 14000;
constexpr int EX_DRAGCUR = 14001;

// The cursor of one of those numbers; the arrow for any other.
QCursor exCursor(int id);

} // namespace vendrok::controls
