#include <QApplication>
#include <gtest/gtest.h>

// The layer's test executable starts a QApplication on the offscreen platform.
TEST(ControlsLayer, RunsUnderAnApplication)
{
    EXPECT_NE(QApplication::instance(), nullptr);
}
