#pragma once

class QApplication;

namespace vendrok::app {

// Hints appear half a second after the mouse stops over a control and stay
// for seven seconds.
void installHintTiming(QApplication& application);

} // namespace vendrok::app
