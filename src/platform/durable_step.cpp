/*
 * Holds one process-wide observer and calls it whenever a step is reported.
 */
#include "platform/durable_step.h"

#include <atomic>

namespace vendrok::platform {
namespace {

std::atomic<DurableStepObserver> observer{nullptr};

} // namespace

void setDurableStepObserver(DurableStepObserver next)
{
    observer.store(next);
}

void durableStepDone()
{
    // A single load, so the pointer tested is the pointer called.
    if (const DurableStepObserver current = observer.load())
        current();
}

} // namespace vendrok::platform
