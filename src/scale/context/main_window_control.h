#pragma once

#include "scale/context/app_service_kinds.h"

#include <string_view>

namespace vendrok::scale {

// The main window's life: the timers that run unattended work, the close
// countdown after a command-line job, closing, coming to the front.
class MainWindowControl {
public:
    virtual ~MainWindowControl() = default;

    // Starts (restarts) or stops a main-window timer.
    virtual void setTimerActive(MainTimer timer, bool active) = 0;
    virtual bool timerActive(MainTimer timer) const = 0;
    // The caption of the close button, which counts down after a job.
    virtual void setCloseButtonCaption(std::string_view text) = 0;
    virtual void closeMainWindow() = 0;
    // Brings the application window to the top and into the foreground.
    virtual void bringToFront() = 0;
};

} // namespace vendrok::scale
