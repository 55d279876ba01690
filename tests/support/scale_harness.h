#pragma once

#include "platform/clock.h"
#include "scale/context/scale_context.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace vendrok::test {

// A ScaleContext ready for a test: a fresh program folder, a clock that only
// moves when told (5 March 2024, 14:05:00), and the recording fake services.
//
//     ScaleHarness h;
//     h.services.answerYes();
//     SomeCommand(h.ctx);
//     EXPECT_EQ(h.services.dialogs.size(), 1u);
struct ScaleHarness {
    ScaleHarness();

    TempDir dir;
    platform::ManualClock clock;
    FakeServices services;
    scale::ScaleContext ctx;
};

} // namespace vendrok::test
