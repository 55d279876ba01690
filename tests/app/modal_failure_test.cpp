#include "app_fixture.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <cstdlib>

namespace vendrok::test {
namespace {

using ModalFailure = AppFixture;

// A check that fails while a modal window waits for keys must end the test
// with that failure, not leave the window open and the test hanging until
// it is killed. Run in a process of its own, since the failure is real there.
TEST_F(ModalFailure, AFailedCheckInsideAModalWindowClosesItAndTheTestEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QDialog window;
            bool acted = false;
            whenModal("QDialog", [&](QWidget&) {
                acted = true;
                ADD_FAILURE() << "a check inside the modal window";
            });
            window.exec();
            std::exit(acted && !window.isVisible() && ::testing::Test::HasFailure() ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace vendrok::test
