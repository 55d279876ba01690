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
void endSession(Program& program);

} // namespace vendrok::app
