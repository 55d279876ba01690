#include "exchange/server/mes_box.h"
#include "support/scale_harness.h"

#include "platform/date_time.h"

#include <gtest/gtest.h>

namespace {

using namespace vendrok;

TEST(MesBox, TitledWithTheTimeAndTheNewerBoxReplacesTheOlder)
{
    test::ScaleHarness h;
    h.clock.set(platform::encodeDateTime({2008, 3, 5, 14, 5, 30, 0}));
    exchange::MesBox box(h.ctx);
    box.ShowMesBox(" Ошибка работы с весами!", "first");
    ASSERT_EQ(h.prompts.errorBoxes.size(), 1u);
    EXPECT_EQ(h.prompts.errorBoxes[0].title, "14:05 05.03.08  Ошибка работы с весами!");
    EXPECT_EQ(h.prompts.errorBoxes[0].text, "first");

    // Within the same minute the title is the same; the first box still goes
    // by its handle, and only the newer one stays.
    box.ShowMesBox(" Ошибка работы с весами!", "second");
    ASSERT_EQ(h.prompts.errorBoxes.size(), 1u);
    EXPECT_EQ(h.prompts.errorBoxes[0].text, "second");
    EXPECT_EQ(h.calls.countOf("closeErrorBox"), 1u);

    box.CloseMesBox();
    EXPECT_TRUE(h.prompts.errorBoxes.empty());
    // Nothing left to close.
    box.CloseMesBox();
    EXPECT_EQ(h.calls.countOf("closeErrorBox"), 2u);
    EXPECT_EQ(box.lastBox(), scale::kNoErrorBox);
}

TEST(MesBox, ABoxTheOperatorClosedIsForgottenAndTheNextOpens)
{
    test::ScaleHarness h;
    exchange::MesBox box(h.ctx);
    box.ShowMesBox(" Ошибка работы с весами!", "first");
    h.prompts.errorBoxes.clear(); // closed by the operator
    box.ShowMesBox(" Ошибка работы с весами!", "second");
    ASSERT_EQ(h.prompts.errorBoxes.size(), 1u);
    EXPECT_EQ(h.prompts.errorBoxes[0].text, "second");
}

} // namespace
