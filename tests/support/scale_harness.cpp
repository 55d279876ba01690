/*
 * Builds the test context on a fixed clock and keeps one static session for all callers of
 * sessionFor.
 */
#include "support/scale_harness.h"

#include "platform/date_time.h"

#include <optional>

namespace vendrok::test {

ScaleHarness::ScaleHarness()
    : clock(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0})), ctx(roles(), clock, dir.path())
{
}

scale::ScaleSession& sessionFor(scale::ScaleContext& ctx)
{
    static std::optional<scale::ScaleSession> session;
    // emplace destroys the previous session before building the new one, so references from
    // earlier calls dangle.
    session.emplace(ctx);
    return *session;
}

} // namespace vendrok::test
