#include "app_fixture.h"

#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"
#include "app/services/window_services.h"

#include "scale/commands/bulk_transfer_guard.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "support_qt/expect_soon.h"
#include "support_qt/paint_counter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

using namespace vendrok;
using test::AppFixture;

class Progress : public AppFixture {};

TEST_F(Progress, TheGaugeFollowsTheCommandsAndPaintsWithoutTheEventLoop)
{
    start();
    app::WindowServices& services = program().services();
    QProgressBar* gauge = form1().Gauge1();
    services.SetGaugeRange(-5, -3);
    EXPECT_EQ(gauge->minimum(), 0);
    EXPECT_EQ(gauge->maximum(), 1);
    services.SetGaugeRange(7, 3);
    EXPECT_EQ(gauge->minimum(), 1);
    EXPECT_EQ(gauge->maximum(), 10);

    scale::ScaleContext& context = program().context();
    scale::BeginCommand(context);
    EXPECT_TRUE(form1().label(4)->isVisible());
    services.SetGaugeRange(1, 200);
    services.setGaugePercentText(true);
    test::PaintCounter counter(form1().label(7));
    // A command waiting for a reply lets only the due paints happen.
    scale::ShowProgress(context, 100, context.connectionSettings.connection().effectiveModel());
    services.setGoodsStatusLine("Товары: записей: 100", false);
    EXPECT_EQ(counter.paints, 0);
    services.repaintMainWindow();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(gauge->value(), 100);
    EXPECT_TRUE(gauge->isTextVisible());
    scale::EndCommand(context);
    EXPECT_EQ(gauge->value(), gauge->minimum());
    EXPECT_FALSE(gauge->isTextVisible());
    EXPECT_FALSE(form1().label(4)->isVisible());
}

// Every record of a bulk transfer logs a line; the label, painted only when the
// windows get their turn, shows the latest one then.
TEST_F(Progress, InABulkTransferTheProgressLabelShowsTheLatestLineAtTheWindowsTurn)
{
    start();
    scale::ScaleContext& context = program().context();
    QLabel* label = form1().label(4);
    scale::BeginCommand(context);
    {
        scale::BulkTransferScope bulk(context);
        context.Log.LogLine(2, "первая");
        context.Log.LogLine(2, "вторая");
        program().services().pumpEvents();
        EXPECT_EQ(label->text(), QStringLiteral("вторая"));
        context.Log.LogLine(2, "третья");
    }
    scale::EndCommand(context);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->text(), QString());
}

// Setting the tray hint registers the icon anew: in a bulk transfer the
// latest hint waits for the windows' turn, outside one it is set at once.
TEST_F(Progress, InABulkTransferTheTrayHintWaitsForTheWindowsTurn)
{
    start();
    scale::ScaleContext& context = program().context();
    app::WindowServices& services = program().services();
    services.setTrayHint("CAS LP\r\nначало");
    EXPECT_EQ(tray().hint(), QStringLiteral("CAS LP\r\nначало"));
    {
        scale::BulkTransferScope bulk(context);
        services.setTrayHint("CAS LP\r\nпервая");
        services.setTrayHint("CAS LP\r\nвторая");
        EXPECT_EQ(tray().hint(), QStringLiteral("CAS LP\r\nначало"));
        services.pumpEvents();
        EXPECT_EQ(tray().hint(), QStringLiteral("CAS LP\r\nвторая"));
    }
    services.setTrayHint("CAS LP\r\nконец");
    EXPECT_EQ(tray().hint(), QStringLiteral("CAS LP\r\nконец"));
}

// A command takes the focus to the stop button ("прервать") unless the
// option hides that button; at its end the focus goes back to the button of
// the main window that had it ("Закрыть", "ТЕСТ", "ЗП", "X", "ПР"), and from
// anywhere else in the main window to the scale list.
TEST_F(Progress, TheFocusGoesToTheStopButtonAndBackToTheButtonThatHadIt)
{
    start();
    activate(form1());
    scale::ScaleContext& context = program().context();
    QPushButton* stop = form1().button(5);
    struct Case {
        int focused; // button number, 0 for the scale list
        bool hideStop;
        QWidget* after;
    };
    const std::vector<Case> cases = {
        {4, false, form1().button(4)},   {1, false, form1().button(1)},   {6, true, form1().button(6)},
        {0, false, form1().ComboBox1()}, {7, false, form1().ComboBox1()}, {8, true, form1().ComboBox1()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.focused << (c.hideStop ? ", stop hidden" : ""));
        find<QCheckBox>(fProgParam(), "CB_Break")->setChecked(c.hideStop);
        QWidget* focused =
            c.focused == 0 ? static_cast<QWidget*>(form1().ComboBox1()) : form1().button(c.focused);
        focused->setEnabled(true);
        focused->show();
        focused->setFocus();
        ASSERT_SOON(focused->hasFocus());
        scale::BeginCommand(context);
        EXPECT_TRUE(stop->isVisible());
        EXPECT_EQ(stop->isEnabled(), !c.hideStop);
        EXPECT_EQ(stop->hasFocus(), !c.hideStop);
        // A link opened and closed meanwhile leaves "X" off until the end.
        form1().button(4)->setEnabled(false);
        scale::EndCommand(context);
        EXPECT_FALSE(stop->isVisible());
        EXPECT_TRUE(form1().button(4)->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), c.after);
    }
}

TEST_F(Progress, AnActivationDuringACommandLeavesTheSetsAsTheyAre)
{
    start();
    scale::ScaleContext& context = program().context();
    for (int plu : {9, 4}) {
        scale::GoodsRecord record;
        record.PLU = plu;
        context.Records.goodsToChange().append(record);
    }
    scale::BeginCommand(context);
    activate(fProgParam());
    activate(form1());
    EXPECT_EQ(context.Records.goods()[0].PLU, 9);
    scale::EndCommand(context);
    activate(fProgParam());
    activate(form1());
    EXPECT_EQ(context.Records.goods()[0].PLU, 4);
}

} // namespace
