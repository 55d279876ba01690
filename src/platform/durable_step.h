#pragma once

namespace vendrok::platform {

// Each change the program makes to its files on disk (a file created or
// replaced, a name linked, a file removed) reports itself here once it is
// done. A process that must be able to end at any moment is correct when it
// is correct after any number of these steps; a test ends it after each
// step in turn to prove that.
using DurableStepObserver = void (*)();

// The observer of this process; none by default.
void setDurableStepObserver(DurableStepObserver observer);

// Called by the code that changes files, after each change.
void durableStepDone();

} // namespace vendrok::platform
