#pragma once

#include "scale/context/progress_gauge.h"

#include <cstdint>
#include <string_view>

namespace vendrok::scale {

// What a running operation shows of its progress, and the turns it gives the
// windows: the gauge, the progress text, the busy look, event pumping. The
// stop request itself is ScaleContext::AbortFlag.
class JobProgress {
public:
    virtual ~JobProgress() = default;

    // The gauge holds its range and position within bounds; the windows show
    // every state it takes.
    void SetGaugeRange(std::int32_t min, std::int32_t max)
    {
        gauge_.setRange(min, max);
        showGauge(gauge_);
    }
    void setGaugePosition(std::int32_t position)
    {
        gauge_.setPosition(position);
        showGauge(gauge_);
    }
    const ProgressGauge& gauge() const { return gauge_; }
    // Whether the gauge shows its percentage.
    virtual void setGaugePercentText(bool on) = 0;

    // The progress text shown over the gauge.
    virtual void setProgressLabel(std::string_view text) = 0;
    virtual void setProgressLabelVisible(bool visible) = 0;
    virtual bool progressLabelVisible() const = 0;

    // The line telling what the program does at the moment: emptied and
    // given its resting colour.
    virtual void clearActivityLabel() = 0;

    // Remembers the focused control, disables what could start another
    // operation (buttons, actions, menus, scale list), enables the tray menu's
    // stop item, shows the stop button (enabled and focused only when
    // stopButtonEnabled) and the busy cursor.
    virtual void enterBusyLook(bool stopButtonEnabled) = 0;
    // The reverse: controls enabled, stop button hidden, tray stop item
    // disabled, focus back, normal cursor.
    virtual void leaveBusyLook() = 0;
    // Whether the operator may close the link to the scale now.
    virtual void setClosePortButtonEnabled(bool enabled) = 0;

    // Lets pending window messages run (the stop buttons set AbortFlag there).
    virtual void pumpEvents() = 0;
    // Carries out the main window's pending paints at once.
    virtual void repaintMainWindow() = 0;

protected:
    virtual void showGauge(const ProgressGauge& gauge) = 0;

private:
    ProgressGauge gauge_;
};

} // namespace vendrok::scale
