/*
 * Checks that searchOptionsFrom takes the settings out of the options window, first as the window
 * is built and then after its boxes and sample label have been changed.
 */
#include "app/table_search/search_options.h"
#include "app/table_window/tf_search_param.h"
#include "platform/ui/color.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace vendrok::app {
namespace {

TEST(SearchOptionsTest, TakenFromTheOptionsWindow)
{
    TF_Search_Param window(nullptr);
    SearchOptions o = searchOptionsFrom(window);
    EXPECT_FALSE(o.countVariant);
    EXPECT_TRUE(o.enFontColor);
    EXPECT_FALSE(o.enColor);

    window.CB_CountVariant()->setChecked(true);
    window.CB_EnColor()->setChecked(true);
    window.CB_EnFontColor()->setChecked(false);
    window.CB_AutoWidth()->setChecked(false);
    window.Label2()->setColor(ui::clRed);
    // The letters' colour is set through the label's palette and the background through setColor,
    // so the two colours expected below come from different places of one label.
    QPalette letters = window.Label2()->palette();
    letters.setColor(QPalette::WindowText, Qt::green);
    window.Label2()->setPalette(letters);
    o = searchOptionsFrom(window);
    EXPECT_TRUE(o.countVariant);
    EXPECT_TRUE(o.enColor);
    EXPECT_FALSE(o.enFontColor);
    EXPECT_FALSE(o.autoWidth);
    EXPECT_EQ(o.backColor, ui::clRed);
    EXPECT_EQ(o.fontColor, ui::rgbColor(0, 0xFF, 0));
}

} // namespace
} // namespace vendrok::app
