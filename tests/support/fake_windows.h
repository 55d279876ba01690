#pragma once

#include "scale/context/window_roles.h"
#include "support/fake_call_log.h"
#include "support/fake_presentation.h"
#include "support/fake_progress.h"
#include "support/fake_prompts.h"
#include "support/fake_settings.h"

namespace vendrok::test {

// One fake per role the scale code reaches the windows through, all recording
// into one log so that a test sees the order of calls across roles. Values a
// test wants the "windows" to hold (options, connection, scale list, showing
// windows) are public members of the fakes.
struct FakeWindows {
    FakeWindows();
    FakeWindows(const FakeWindows&) = delete;
    FakeWindows& operator=(const FakeWindows&) = delete;

    scale::WindowRoles roles();

    CallLog calls;
    FakePrompts prompts;
    FakeProgress progress;
    FakeStatus status;
    FakeTray tray;
    FakeScaleList scales;
    FakeConnectionSettings connectionSettings;
    FakeOptionsSource optionsSource;
    FakeTableWindows tables;
    FakeInfoDisplay info;
    FakeMainWindow mainWindow;
};

} // namespace vendrok::test
