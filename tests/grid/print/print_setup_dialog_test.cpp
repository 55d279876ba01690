/*
 * Drives the page setup dialog through its named controls and compares the print component before
 * and after. fillFrom copies the component's values into the controls, and writeTo parses them and
 * stores them back, or returns false and stores nothing. ShowPageSetupDialog runs the whole round
 * modally. Error messages go to a sink that collects them in a list, so the tests can read their
 * exact text.
 */
#include "grid/print/print_dbgrid_ex.h"
#include "grid/print/print_setup_dialog.h"
#include "platform/ui/error_reporter.h"
#include "platform/ui/print/print_device.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

class PageSetupDialog : public testing::Test {
protected:
    void SetUp() override
    {
        ui::PrintDevice::setInstalledPrintersForTest(QStringList{});
        // The sink holds a pointer to this fixture, so TearDown must put the previous one back
        // before the fixture is gone.
        previousSink = ui::ErrorReporter::setSink([this](const QString& m) { errors << m; });
    }
    void TearDown() override
    {
        ui::ErrorReporter::setSink(previousSink);
        ui::PrintDevice::setInstalledPrintersForTest(std::nullopt);
    }
    template <class W> W* child(QWidget& dialog, const char* name) { return dialog.findChild<W*>(name); }

    TPrintDBGridEx component;
    QStringList errors;
    ui::ErrorReporter::Sink previousSink;
};

TEST_F(PageSetupDialog, ShowsTheComponentsValuesAndWritesThemBack)
{
    // Margins are whole numbers with four implied decimals: 25000 shows as 2,5 and a typed 0,75 is
    // stored as 7500. The initializer's last value is the top margin, not the first.
    component.Page = TPageParams{currencyOne, 15000, 2 * currencyOne, 25000};
    component.Options = pghColored | pghOptimalColWidths;
    component.PrintFontName = QStringLiteral("Arial");
    TfPrnDBGridExSetupDialog dialog;
    dialog.fillFrom(component);
    EXPECT_EQ(child<QLineEdit>(dialog, "seUpMargin")->text(), QStringLiteral("2,5"));
    EXPECT_EQ(child<QLineEdit>(dialog, "seLowMargin")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(dialog, "seRightMargin")->text(), QStringLiteral("1,5"));
    // The choice of fitting type is open only while fitting to the page width is ticked.
    EXPECT_FALSE(child<QGroupBox>(dialog, "rgFitingType")->isEnabled());
    child<QCheckBox>(dialog, "cbFitWidthToPage")->click();
    EXPECT_TRUE(child<QGroupBox>(dialog, "rgFitingType")->isEnabled());
    // Picks by position among all radio buttons of the dialog, so a new button placed before this
    // one would change what is tested. The second stands for pghFitingByColWidths.
    dialog.findChildren<QRadioButton*>().at(1)->setChecked(true);
    child<QCheckBox>(dialog, "cbColored")->setChecked(false);
    child<QLineEdit>(dialog, "seLeftMargin")->setText(QStringLiteral("0,75"));

    ASSERT_TRUE(dialog.writeTo(component));
    EXPECT_EQ(component.Page.LeftMargin, 7500);
    EXPECT_EQ(component.Page.TopMargin, 25000);
    // pghColored is gone because its box was cleared, while pghOptimalColWidths, not touched here,
    // survives the round trip.
    EXPECT_EQ(component.Options, pghFitGridToPageWidth | pghFitingByColWidths | pghOptimalColWidths);
}

TEST_F(PageSetupDialog, AMarginThatIsNoNumberKeepsTheDialogOpenAndChangesNothing)
{
    const TPageParams before = component.Page;
    component.Options = pghColored;
    TfPrnDBGridExSetupDialog dialog;
    dialog.fillFrom(component);
    // This margin is valid, yet it must not be stored either: one bad field holds back all the
    // others.
    child<QLineEdit>(dialog, "seUpMargin")->setText(QStringLiteral("0,5"));
    child<QLineEdit>(dialog, "seLeftMargin")->setText(QStringLiteral("1.5x"));
    child<QCheckBox>(dialog, "cbColored")->setChecked(false);
    dialog.accept();
    // The dialog has not finished, so the result is still its initial value, which equals
    // Rejected.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(errors, QStringList{QStringLiteral("'1.5x' is not a valid floating point value")});
    EXPECT_FALSE(dialog.writeTo(component));
    EXPECT_EQ(component.Page, before);
    EXPECT_EQ(component.Options, pghColored);
}

TEST_F(PageSetupDialog, LeavingAMarginThatIsNoNumberSaysSo)
{
    TfPrnDBGridExSetupDialog dialog;
    dialog.fillFrom(component);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* top = child<QLineEdit>(dialog, "seUpMargin");
    top->setFocus();
    // The field must really have the focus first, or moving on to the next one would not count as
    // leaving it.
    EXPECT_SOON(top->hasFocus());
    top->setText(QStringLiteral("abc"));
    child<QLineEdit>(dialog, "seLowMargin")->setFocus();
    EXPECT_SOON_EQ(errors, QStringList{QStringLiteral("'abc' is not a valid floating point value")});
}

TEST_F(PageSetupDialog, ShowPageSetupDialogStoresOnlyWhenAccepted)
{
    const auto answer = [](const char* margin, const char* buttonName) {
        // ShowPageSetupDialog blocks until the dialog closes, so the answer is queued beforehand
        // and runs inside the dialog's own event loop.
        QTimer::singleShot(0, [=] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>("seUpMargin")->setText(QString::fromUtf8(margin));
            dialog->findChild<QPushButton*>(buttonName)->click();
        });
    };
    answer("3", "bCancel");
    EXPECT_FALSE(ShowPageSetupDialog(component));
    // No test code has set this margin, so 2 is the component's default, kept after Cancel
    // although 3 was typed.
    EXPECT_EQ(component.Page.TopMargin, 2 * currencyOne);
    answer("3", "bOk");
    EXPECT_TRUE(ShowPageSetupDialog(component));
    EXPECT_EQ(component.Page.TopMargin, 3 * currencyOne);
}

} // namespace
} // namespace vendrok::grid
