#include "app_fixture.h"

#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"
#include "app/services/window_services.h"

#include "scale/commands/bulk_transfer_guard.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>

namespace {

using namespace vendrok;
using test::AppFixture;

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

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
    PaintCounter counter;
    form1().label(7)->installEventFilter(&counter);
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
