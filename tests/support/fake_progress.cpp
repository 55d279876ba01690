/*
 * Records how a job reports progress: gauge states pile up in a history, busy-look flags hold the
 * latest state, and pumpEvents lets a test act in the middle of a job.
 */
#include "support/fake_progress.h"

namespace vendrok::test {

std::vector<std::int32_t> FakeProgress::gaugePositions() const
{
    std::vector<std::int32_t> positions;
    positions.reserve(gaugeHistory.size());
    for (const auto& gauge : gaugeHistory)
        positions.push_back(gauge.position());
    return positions;
}

void FakeProgress::showGauge(const scale::ProgressGauge& gauge)
{
    record("gauge", gauge.min(), gauge.max(), gauge.position());
    gaugeHistory.push_back(gauge);
}

void FakeProgress::enterBusyLook(bool stopEnabled)
{
    record("enterBusyLook", stopEnabled);
    busyLook = true;
    stopButtonEnabled = stopEnabled;
}

void FakeProgress::leaveBusyLook()
{
    record("leaveBusyLook");
    busyLook = false;
    stopButtonEnabled = false;
}

void FakeProgress::pumpEvents()
{
    record("pumpEvents");
    // Counted before the hook runs, so onPump sees 1 during the first pump.
    ++pumpCount;
    if (onPump)
        onPump();
}

} // namespace vendrok::test
