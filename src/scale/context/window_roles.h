#pragma once

#include "scale/context/connection_settings.h"
#include "scale/context/info_display.h"
#include "scale/context/job_progress.h"
#include "scale/context/main_window_control.h"
#include "scale/context/operator_prompts.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_list.h"
#include "scale/context/status_presentation.h"
#include "scale/context/table_windows.h"
#include "scale/context/tray_presentation.h"

namespace vendrok::scale {

// The roles through which scale and exchange code reach the windows, as one
// ScaleContext is given them. The app implements them over its windows;
// tests give fakes.
struct WindowRoles {
    OperatorPrompts& prompts;
    JobProgress& progress;
    StatusPresentation& status;
    TrayPresentation& tray;
    ScaleList& scales;
    ConnectionSettings& connectionSettings;
    OptionsSource& optionsSource;
    TableWindows& tables;
    InfoDisplay& info;
    MainWindowControl& mainWindow;
};

} // namespace vendrok::scale
