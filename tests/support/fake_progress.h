#pragma once

#include "scale/context/job_progress.h"
#include "support/fake_call_log.h"

#include <functional>
#include <string>
#include <vector>

namespace vendrok::test {

// The progress a job shows, kept so that tests read it back.
class FakeProgress final : public scale::JobProgress, public RecordingFake {
public:
    // Runs inside every pumpEvents, e.g. to press the stop button mid-loop.
    std::function<void()> onPump;
    // Runs inside every repaintMainWindow (a command starts, a read begins).
    std::function<void()> onRepaint;
    // Runs inside every clearActivityLabel (a read ended, a command ended).
    std::function<void()> onClearActivityLabel;

    std::vector<scale::ProgressGauge> gaugeHistory; // every state the gauge was shown in
    std::vector<std::int32_t> gaugePositions() const;
    int pumpCount = 0;
    bool gaugePercentText = false;
    std::string progressLabel;
    bool progressLabelShown = false;
    bool busyLook = false;
    bool stopButtonEnabled = false;
    bool closePortEnabled = true;

    void setGaugePercentText(bool on) override { remember("setGaugePercentText", gaugePercentText, on); }
    void setProgressLabel(std::string_view text) override
    {
        remember("setProgressLabel", progressLabel, text);
    }
    void setProgressLabelVisible(bool visible) override
    {
        remember("setProgressLabelVisible", progressLabelShown, visible);
    }
    bool progressLabelVisible() const override { return progressLabelShown; }
    void clearActivityLabel() override
    {
        record("clearActivityLabel");
        if (onClearActivityLabel)
            onClearActivityLabel();
    }
    void enterBusyLook(bool stopEnabled) override;
    void leaveBusyLook() override;
    void setClosePortButtonEnabled(bool enabled) override
    {
        remember("setClosePortButtonEnabled", closePortEnabled, enabled);
    }
    void pumpEvents() override;
    void repaintMainWindow() override
    {
        record("repaintMainWindow");
        if (onRepaint)
            onRepaint();
    }

protected:
    void showGauge(const scale::ProgressGauge& gauge) override;
};

} // namespace vendrok::test
