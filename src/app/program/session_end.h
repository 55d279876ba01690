#pragma once

namespace vendrok::app {

class Program;

// Ends the run as the end of the desktop session does, whatever shows: open
// pop-up menus and the modal windows in front of the main window close
// first (each keeps its settings as it goes), then the main window closes
// without asking where it otherwise would only hide (scale-server mode); its
// other rules stand, so held data is not lost unasked. A menu or a modal
// window left open would refuse the application's quit, and the program
// would stay with nothing but a stray menu on the screen.
//
// A question the program asks is the operator's to answer: one in front
// stays, and the end of the session goes on once it is answered (or has
// closed itself). Where it is the main window's own close asking whether to
// lose the data held, the answer decides the session's close.
void endSession(Program& program);

} // namespace vendrok::app
