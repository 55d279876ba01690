// What a screen reader (or an acceptance suite) reads of the main window
// through Qt's accessibility interface.

#include "../app_fixture.h"

#include "app/main_window/info_view.h"
#include "app/main_window/tform1.h"

#include "scale/context/busy_state.h"
#include "scale/context/connection_settings.h"
#include "scale/context/job_progress.h"
#include "scale/context/scale_context.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextBrowser>

namespace vendrok::test {
namespace {

class MainWindowAccessibility : public AppFixture {};

// A widget without an accessibility interface gives an empty name, so the checks below report it
// as unnamed instead of dereferencing null.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

TEST_F(MainWindowAccessibility, ControlsAreNamedAndTheGaugeTellsItsProgress)
{
    start();
    for (QAbstractButton* button : form1().findChildren<QAbstractButton*>()) {
        // Tests visibility relative to the form, so buttons inside hidden panels are skipped
        // whether or not the form itself is on screen.
        if (button->isVisibleTo(&form1())) {
            EXPECT_FALSE(accessibleName(button).isEmpty()) << button->objectName().toStdString();
        }
    }
    EXPECT_FALSE(accessibleName(form1().ComboBox1()).isEmpty());
    EXPECT_FALSE(accessibleName(form1().infoView().WebBrowser1()).isEmpty());
    EXPECT_FALSE(accessibleName(form1().infoView().Memo1()).isEmpty());

    scale::ScaleContext& ctx = program().context();
    // Keeps a command counted as running until the test ends, as the gauge is read during one.
    scale::BusyGuard busy(ctx);
    // Minimum 1, maximum 4 and position 2 all differ, so values returned in each other's place
    // would be noticed.
    ctx.progress.SetGaugeRange(1, 4);
    ctx.progress.setProgressLabel("Запись PLU 2");
    scale::ShowProgress(ctx, 2, ctx.connectionSettings.connection().effectiveModel());
    QAccessibleInterface* gauge = QAccessible::queryAccessibleInterface(form1().Gauge1());
    ASSERT_NE(gauge, nullptr);
    // The progress label serves as the gauge's accessible name, so a reader hears which record is
    // being written.
    EXPECT_EQ(gauge->text(QAccessible::Name), QStringLiteral("Запись PLU 2"));
    QAccessibleValueInterface* value = gauge->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 2);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 4);
}

} // namespace
} // namespace vendrok::test
