#pragma once

class QWidget;

namespace vendrok::app {

// Before a window writes what its fields hold (to the scale, to memory or to
// a file): every enabled field of the window is brought to what it keeps
// once it is left, as the one still being typed in has not been left yet (a
// number into its range, a date read strictly, a blank field given the
// window's value for it). A field that refuses its text has the focus, its
// text selected and its own message shown, and the result is false: the
// window then writes nothing.
bool settleFields(QWidget& window);

} // namespace vendrok::app
