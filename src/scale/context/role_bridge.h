#pragma once

#include "scale/context/app_services.h"

namespace vendrok::scale {

// The parts of the windows each caller needs, named by their role. Each is the
// whole service interface for now; a caller that takes one uses only the
// members its role names.
using OperatorPrompts = AppServices;    // the dialog, file choice, the error box
using JobProgress = AppServices;        // gauge, busy look, event pumping
using StatusPresentation = AppServices; // status lines, captions, titles
using TrayPresentation = AppServices;   // the tray icon, its picture and hint
using ScaleList = AppServices;          // the scale list and its selection
using OptionsSource = AppServices;      // the program's options
using TableWindows = AppServices;       // the table windows, which windows show
using MainWindowControl = AppServices;  // the main window's timers and closing

} // namespace vendrok::scale
