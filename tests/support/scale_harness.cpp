#include "support/scale_harness.h"

#include "platform/date_time.h"

namespace vendrok::test {

ScaleHarness::ScaleHarness()
    : clock(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0})), ctx(services, clock, dir.path())
{
}

} // namespace vendrok::test
