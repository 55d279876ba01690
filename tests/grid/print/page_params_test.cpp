/*
 * Checks that page margins survive a change of units and convert to printer pixels, where the MM
 * unit counts in centimetres.
 */
#include "grid/print/print_dbgrid_ex.h"

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

TEST(PageParams, SwitchingUnitsConvertsMarginsToFourDecimalsAndBack)
{
    TPrintDBGridEx c;
    EXPECT_EQ(c.Units(), TMeasureUnits::MM);
    EXPECT_EQ(c.Page.LeftMargin, 2 * currencyOne);
    c.SetUnits(TMeasureUnits::Inches);
    // 2 / 2.54 = 0.78740, held in ten-thousandths as 7874.
    EXPECT_EQ(c.Page.LeftMargin, 7874);
    EXPECT_EQ(c.Page.TopMargin, 7874);
    c.SetUnits(TMeasureUnits::MM);
    // 0.7874 x 2.54 = 1.999996, back to 2.
    EXPECT_EQ(c.Page.LeftMargin, 2 * currencyOne);
    // Setting the unit already in force must not convert the margins again.
    c.SetUnits(TMeasureUnits::MM);
    EXPECT_EQ(c.Page.LeftMargin, 2 * currencyOne);
}

TEST(PageParams, MarginsInDevicePixels)
{
    EXPECT_EQ(marginToDevice(currencyOne, TMeasureUnits::MM, 600), 236);
    EXPECT_EQ(marginToDevice(currencyOne, TMeasureUnits::Inches, 600), 600);
    EXPECT_EQ(marginToDevice(currencyFromDouble(0.25), TMeasureUnits::Inches, 300), 75);
}

} // namespace
} // namespace vendrok::grid
