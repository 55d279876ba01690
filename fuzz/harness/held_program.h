#pragma once

#include "app/main_window/tform1.h"
#include "app/program/program.h"
#include "platform/clock.h"
#include "scale/context/app_service_kinds.h"
#include "support/test_tray_icon.h"

#include <QTimer>

#include <filesystem>
#include <memory>

namespace vendrok::fuzz {

// The whole program on a program folder, not started yet, with no
// notification area and its timers held for a day, so that no job, server
// or idle close ever runs while an input is worked.
inline std::unique_ptr<app::Program> heldProgram(const std::filesystem::path& home, platform::Clock& clock)
{
    auto program = std::make_unique<app::Program>(
        app::Program::Options{home, {}, std::make_unique<test::TestTrayIcon>(false)}, clock);
    constexpr int kDay = 24 * 60 * 60 * 1000;
    for (const auto which :
         {scale::MainTimer::CommandLineJob, scale::MainTimer::CloseCountdown, scale::MainTimer::ServerTick,
          scale::MainTimer::ServerStartStop, scale::MainTimer::LinkIdleClose})
        program->Form1().timer(which)->setInterval(kDay);
    return program;
}

} // namespace vendrok::fuzz
