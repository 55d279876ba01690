#pragma once

#include "platform/clock.h"
#include "scale/context/scale_context.h"
#include "scale/session/scale_session.h"
#include "support/fake_windows.h"
#include "support/temp_dir.h"

namespace vendrok::test {

// A ScaleContext ready for a test: a fresh program folder, a clock that only
// moves when told (5 March 2024, 14:05:00), and the recording fake windows.
//
//     ScaleHarness h;
//     h.prompts.answerYes();
//     SomeCommand(h.ctx);
//     EXPECT_EQ(h.prompts.dialogs.size(), 1u);
scale::ScaleSession& sessionFor(scale::ScaleContext& ctx);

struct ScaleHarness : FakeWindows {
    ScaleHarness();

    TempDir dir;
    platform::ManualClock clock;
    scale::ScaleContext ctx;

    // A session as the program opens one for each operation: over the
    // context's link, with the connection parameters of this moment.
    scale::ScaleSession& session() { return sessionFor(ctx); }
};

// A new session over the context's link with the parameters of the moment;
// the one the previous call opened ends.
scale::ScaleSession& sessionFor(scale::ScaleContext& ctx);

} // namespace vendrok::test
