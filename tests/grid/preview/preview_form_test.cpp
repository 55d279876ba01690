#include "grid/preview/draw_panel.h"
#include "grid/preview/preview_box.h"
#include "grid/preview/preview_form.h"
#include "platform/ui/manual_timeline.h"
#include "platform/ui/print/print_device.h"

#include "platform/ui/print/pdf_text.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

// Starts each test with no printers installed. The form is left to makeForm rather than SetUp, so
// that a test can first put its own printers, environment or clock in place.
class PreviewForm : public testing::Test {
protected:
    // An empty list says "no printers"; the nullopt in TearDown is different and ends the
    // override.
    void SetUp() override { ui::PrintDevice::setInstalledPrintersForTest(QStringList{}); }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT, so the overrides can't leak into the next
        // test. The dialog hook must go too: its lambda refers to locals of the test body.
        ui::PrintDevice::setInstalledPrintersForTest(std::nullopt);
        ui::PrintDevice::setPrintOutputForTest({});
        setPrintDialogForTest({});
    }

    void makeForm()
    {
        form = std::make_unique<TPreviewFormEx>();
        form->resize(800, 600);
    }
    TPreviewBox& box() { return form->PreviewEx1(); }
    TPrinterPreview& printer() { return box().PrinterPreview(); }
    // Widgets are found by object name. Renaming one in the form makes findChild return null, and
    // the test crashes here instead of failing a check.
    QString status() { return form->findChild<QStatusBar*>("stbMain")->currentMessage(); }
    QToolButton* button(const char* name) { return form->findChild<QToolButton*>(name); }

    // A document of `pages` pages, each saying which it is.
    void record(int pages)
    {
        // BeginDoc already opens page 1, so NewPage is called only between pages: three pages take
        // two calls.
        printer().BeginDoc();
        for (int n = 1; n <= pages; ++n) {
            if (n > 1)
                printer().NewPage();
            // Asked for again on every page, so nothing here relies on a painter outliving
            // NewPage.
            QPainter* canvas = printer().Canvas();
            canvas->setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
            canvas->drawText(QPoint(200, 400), QStringLiteral("Лист %1").arg(n));
        }
        printer().EndDoc();
    }

    // A failed ASSERT leaves only this helper; the calling test carries on.
    void showAndWait()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // As a fixture member the form is destroyed after TearDown, when the overrides are already
    // gone.
    std::unique_ptr<TPreviewFormEx> form;
};

TEST_F(PreviewForm, OpensAtTheFirstFinishedPageAndCountsPagesAsTheyAreRecorded)
{
    makeForm();
    std::vector<QString> statuses;
    std::vector<bool> shown;
    // The status is read inside the handler, so the form must have updated its status bar before
    // this slot is reached, not some time after the signal.
    QObject::connect(&box(), &TPreviewBox::PrinterPreviewChanged, [&] {
        statuses.push_back(status());
        shown.push_back(form->isVisible());
    });
    printer().BeginDoc();
    EXPECT_TRUE(button("tbStop")->isEnabled());
    EXPECT_FALSE(button("tbClose")->isEnabled());
    EXPECT_FALSE(form->isVisible());
    printer().NewPage();
    // The first NewPage finishes page 1, which is enough to show the form although recording still
    // runs.
    EXPECT_TRUE(form->isVisible());
    printer().NewPage();
    printer().EndDoc();
    // The page count grows 1, 1, 2, 3 while the page in view stays 1; only the first notice finds
    // the form still hidden.
    EXPECT_EQ(statuses, (std::vector<QString>{"Страница 1 из 1", "Страница 1 из 1", "Страница 1 из 2",
                                              "Страница 1 из 3"}));
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true}));
    EXPECT_FALSE(button("tbStop")->isEnabled());
    EXPECT_TRUE(button("tbClose")->isEnabled());
    EXPECT_FALSE(button("tbtPrevPage")->isEnabled());
    EXPECT_TRUE(button("tbtNextPage")->isEnabled());
    // Without a document title the caption keeps its separator and ends there.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Предварительный просмотр - "));
}

TEST_F(PreviewForm, AOnePageDocumentOpensAtItsEndWithBothPageButtonsOff)
{
    makeForm();
    printer().BeginDoc();
    printer().SetTitle(QStringLiteral("Табличная информация"));
    EXPECT_FALSE(form->isVisible());
    // With no NewPage it is EndDoc that finishes the only page, and so EndDoc that shows the form.
    printer().EndDoc();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(status(), QStringLiteral("Страница 1 из 1"));
    EXPECT_FALSE(button("tbtPrevPage")->isEnabled());
    EXPECT_FALSE(button("tbtNextPage")->isEnabled());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Предварительный просмотр - Табличная информация"));
}

TEST_F(PreviewForm, WithoutAPrinterPrintIsOffAndTheSheetKeepsTheFixedProportions)
{
    makeForm();
    record(2);
    EXPECT_FALSE(button("tbtPrint")->isEnabled());
    const QSize panel = box().DrawPanel().size();
    // Sizes are whole pixels: at a height of 100 one pixel of width shifts the ratio by 0.01, the
    // whole tolerance below, so a smaller sheet would prove nothing.
    ASSERT_GT(panel.height(), 100);
    EXPECT_NEAR(double(panel.width()) / panel.height(), 198.0 / 285.0, 0.01);
}

// Valid indexes run from 1 to the page count, with 0 kept for an empty document. With five pages 0
// becomes 1 and 6 becomes 5.
TEST_F(PreviewForm, PageIndexIsClampedToTheRecordedPages)
{
    makeForm();
    box().SetPageIndex(3);
    EXPECT_EQ(box().PageIndex(), 0); // no pages yet
    record(5);
    box().SetPageIndex(0);
    EXPECT_EQ(box().PageIndex(), 1);
    box().SetPageIndex(6);
    EXPECT_EQ(box().PageIndex(), 5);
    EXPECT_EQ(status(), QStringLiteral("Страница 5 из 5"));
    EXPECT_FALSE(button("tbtNextPage")->isEnabled());
}

TEST_F(PreviewForm, TheWheelTurnsPagesOnAWholePageAndScrollsByTheZoomOtherwise)
{
    makeForm();
    record(3);
    showAndWait();
    QWidget* viewport = box().viewport();
    const QPoint at = viewport->rect().center();
    // 120 is one notch of a usual wheel; a negative value turns it towards the user, which means
    // down or next page.
    const auto wheel = [&](int dy) {
        QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    };
    wheel(-120);
    EXPECT_EQ(box().PageIndex(), 2);
    wheel(120);
    EXPECT_EQ(box().PageIndex(), 1);
    box().SetScaleMode(psm500);
    ASSERT_EQ(box().ScalePercent(), 500);
    wheel(-120);
    // One notch scrolls the system's wheel lines times the step times 5 at 500 percent; with 3
    // lines that is 15 steps. The page must not turn as well.
    EXPECT_EQ(box().vertPosition(), TPreviewBox::scrollStep * QApplication::wheelScrollLines() * 5);
    EXPECT_EQ(box().PageIndex(), 1);
}

TEST_F(PreviewForm, AClickZoomsToOneAndAHalfAndBackAndADragPansWithoutZooming)
{
    makeForm();
    record(1);
    showAndWait();
    TDrawPanel& panel = box().DrawPanel();
    const QPoint point(panel.width() / 2, panel.height() / 3);
    const QPoint before = panel.mapTo(box().viewport(), point);
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, point);
    // The panel is the same object after the zoom but has a new size, so positions taken before
    // the click no longer fit it.
    EXPECT_EQ(box().ScaleMode(), psm150);
    // The clicked point stays about under the mouse.
    const QPoint sheet = QPoint(point.x() * panel.width() / std::max(1, point.x() * 2),
                                point.y() * panel.height() / std::max(1, point.y() * 3));
    EXPECT_NEAR(panel.mapTo(box().viewport(), sheet).y(), before.y(), 24);
    EXPECT_NEAR(panel.mapTo(box().viewport(), sheet).x(), before.x(), 24);

    const int v = box().vertPosition();
    const QPoint start(100, 200);
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, start);
    // A move names no button as its cause but carries the left one as held, which is what tells a
    // drag from plain hovering.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 150), panel.mapToGlobal(QPointF(100, 150)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &move);
    EXPECT_TRUE(panel.dragging());
    QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, start - QPoint(0, 50));
    // The mouse went up from 200 to 150, so the sheet follows it and the scroll position grows by
    // 50. The release must not count as a click, or the zoom would change.
    EXPECT_EQ(box().vertPosition(), v + 50);
    EXPECT_EQ(box().ScaleMode(), psm150);
    EXPECT_FALSE(panel.dragging());

    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(box().ScaleMode(), psmWholePage);
}

// No release is sent after the press. If the drag survived the deactivation, the click at the end
// could be taken for its finish and would not zoom.
TEST_F(PreviewForm, ADragCutOffByTheWindowLosingTheActivationLeavesTheNextClickAClick)
{
    makeForm();
    record(1);
    showAndWait();
    TDrawPanel& panel = box().DrawPanel();
    const QPoint start(panel.width() / 2, panel.height() / 2);
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(0, 20)),
                     panel.mapToGlobal(QPointF(start - QPoint(0, 20))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&panel, &move);
    ASSERT_TRUE(panel.dragging());
    ASSERT_EQ(panel.cursor().shape(), handCursor().shape());
    // A dialog comes up: the release never reaches the sheet.
    QEvent deactivate(QEvent::WindowDeactivate);
    // Sent to the form, not the panel, because it is the window that loses the activation.
    QApplication::sendEvent(form.get(), &deactivate);
    EXPECT_FALSE(panel.dragging());
    EXPECT_EQ(panel.cursor().shape(), magnifierCursor().shape());
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(box().ScaleMode(), psm150);
}

TEST_F(PreviewForm, TheZoomMenuSetsTheModeAndTicksItsItem)
{
    makeForm();
    record(1);
    showAndWait();
    const int ppi = box().logicalDpiX();
    form->findChild<QAction*>("mni100")->trigger();
    EXPECT_EQ(box().ScaleMode(), psm100);
    // At 96 dots per inch the width is 4676 * 96 / 600 = 748, cut to whole pixels. The height is
    // then taken from that cut width: 748 * 285 / 198 = 1076.
    EXPECT_EQ(box().DrawPanel().width(), 4676 * ppi / 600);
    EXPECT_EQ(box().DrawPanel().height(), box().DrawPanel().width() * 285 / 198);
    EXPECT_TRUE(form->findChild<QAction*>("mni100")->isChecked());
    form->findChild<QAction*>("mniWidth")->trigger();
    EXPECT_EQ(box().ScaleMode(), psmPageWidth);
    EXPECT_EQ(box().horzRange(), 0);
    // The scroll bar's breadth is left free beside the sheet, so a vertical bar can't force a
    // horizontal one; hence the horizontal range of 0.
    EXPECT_EQ(box().DrawPanel().width(),
              box().width() - 20 - box().style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    EXPECT_TRUE(form->findChild<QAction*>("mniWidth")->isChecked());
    EXPECT_FALSE(form->findChild<QAction*>("mni100")->isChecked());
}

TEST_F(PreviewForm, DraggingTheSplitterUnderTheToolBarTradesCaptionsForImages)
{
    makeForm();
    showAndWait();
    EXPECT_EQ(form->toolBarLook(), Qt::ToolButtonTextOnly);
    QSplitter* splitter = form->findChild<QSplitter*>("Splitter");
    // Qt keeps handle 0 hidden; handle 1 is the one between the first two widgets.
    QWidget* handle = splitter->handle(1);
    const auto dragTo = [&](int y) {
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                              Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(at), handle->mapToGlobal(QPointF(at)), button, buttons,
                          Qt::NoModifier);
            QApplication::sendEvent(handle, &e);
        };
        const QPoint start = handle->rect().center();
        // Turns a height in the splitter into handle coordinates, then adds the grip point, so the
        // handle's top lands on y. With the top at 30, dragTo(45) moves the mouse 15 pixels down
        // from the grip.
        const QPoint to = handle->mapFrom(splitter, QPoint(start.x(), y)) + QPoint(0, start.y());
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    };
    dragTo(45);
    EXPECT_EQ(form->toolBarLook(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(button("tbtPrint")->size(), QSize(39, 38));
    dragTo(70);
    EXPECT_EQ(form->toolBarLook(), Qt::ToolButtonTextUnderIcon);
    // Called directly from here on, without the mouse, so the heights are exact.
    form->SplitterCanResize(30);
    EXPECT_EQ(form->toolBarLook(), Qt::ToolButtonIconOnly);
    form->SplitterCanResize(20); // (images only now)
    EXPECT_EQ(form->toolBarLook(), Qt::ToolButtonTextOnly);
}

TEST_F(PreviewForm, KeysScrollByStepsAndPages)
{
    makeForm();
    record(1);
    showAndWait();
    // At this zoom the sheet is far larger than the viewport both ways, so the positions below
    // aren't cut off by the end of the range.
    box().SetScaleMode(psm500);
    const int page = box().viewport()->height();
    const int step = TPreviewBox::scrollStep;
    QTest::keyClick(&box(), Qt::Key_Down);
    EXPECT_EQ(box().vertPosition(), step);
    QTest::keyClick(&box(), Qt::Key_PageDown);
    // A page move covers the viewport height less one step, leaving a strip of the old view in
    // sight. With a step of 10 and a height of 500 the positions run 10, 500, 990; Ctrl+Down moves
    // as far as PageDown.
    EXPECT_EQ(box().vertPosition(), page);
    QTest::keyClick(&box(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(box().vertPosition(), 2 * page - step);
    // Moves off the left edge first, so that Ctrl+Home has a horizontal position to reset.
    QTest::keyClick(&box(), Qt::Key_Right);
    QTest::keyClick(&box(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(box().vertPosition(), 0);
    EXPECT_EQ(box().horzPosition(), 0);
    QTest::keyClick(&box(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box().vertPosition(), box().verticalScrollBar()->maximum());
    EXPECT_EQ(box().horzPosition(), box().horizontalScrollBar()->maximum());
}

TEST_F(PreviewForm, HoldingNextStepsAfterFourHundredThenEveryHundredMilliseconds)
{
    // Stands before the form is made, so that the button's repeat runs on this clock, which moves
    // only by advance.
    ui::ManualTimeline time;
    makeForm();
    record(10);
    showAndWait();
    QToolButton* next = button("tbtNextPage");
    QTest::mousePress(next, Qt::LeftButton);
    time.advance(399);
    EXPECT_EQ(box().PageIndex(), 1);
    time.advance(1);
    EXPECT_EQ(box().PageIndex(), 2);
    time.advance(100);
    EXPECT_EQ(box().PageIndex(), 3);
    // From 500 to 750 milliseconds the repeats at 600 and 700 fall due: two steps, from page 3 to
    // 5.
    time.advance(250);
    EXPECT_EQ(box().PageIndex(), 5);
    QTest::mouseRelease(next, Qt::LeftButton);
    EXPECT_EQ(box().PageIndex(), 5); // the release after a repeat adds nothing
    // Long enough for ten more repeats, had the release not stopped them.
    time.advance(1000);
    EXPECT_EQ(box().PageIndex(), 5);
    // A press let go before the first repeat still counts as one step.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(box().PageIndex(), 6);
    QTest::mouseClick(button("tbtPrevPage"), Qt::LeftButton);
    EXPECT_EQ(box().PageIndex(), 5);
}

TEST_F(PreviewForm, PrintsTheRangeChosenInThePrintDialog)
{
    test::TempDir dir;
    const QString path = QString::fromStdString((dir / "printed.pdf").string());
    // Replaces the empty list from SetUp, and does so before the form is made; the print button
    // needs a printer to be enabled.
    ui::PrintDevice::setInstalledPrintersForTest(QStringList{QStringLiteral("Тестовый")});
    ui::PrintDevice::setPrintOutputForTest(path);
    int offered = 0;
    setPrintDialogForTest([&](QWidget*, ui::PrintDevice&, int pageCount) {
        offered = pageCount;
        // Both ends count and pages are numbered from 1, so 2 to 3 gives two printed pages.
        return std::optional<PageRangeChoice>(PageRangeChoice{2, 3});
    });
    makeForm();
    record(5);
    ASSERT_TRUE(button("tbtPrint")->isEnabled());
    QTest::mouseClick(button("tbtPrint"), Qt::LeftButton);
    EXPECT_EQ(offered, 5);
    // Read straight after the click, so printing has to be complete by the time the click returns.
    const QStringList pages = test::pdfPages(path);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Лист 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Лист 3")));
}

TEST_F(PreviewForm, TheEnvironmentNamesAPdfEveryDocumentIsWrittenToWithoutAPrinter)
{
    test::TempDir dir;
    const QString path = QString::fromStdString((dir / "auto.pdf").string());
    qputenv("VENDROK_PRINT_PDF", path.toUtf8());
    makeForm();
    record(3);
    // Taken back before the first ASSERT, so that a failure can't leave the variable set for later
    // tests.
    qunsetenv("VENDROK_PRINT_PDF");
    const QStringList pages = test::pdfPages(path);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Лист 3")));
    // Writing to the PDF doesn't count as having a printer.
    EXPECT_FALSE(button("tbtPrint")->isEnabled());
}

TEST_F(PreviewForm, TheSetupButtonRunsTheOwnersHandlerOnlyOutsideARun)
{
    makeForm();
    int calls = 0;
    // Only the address of this variable matters: it marks whose handler is set, and
    // forgetSetupOwner is given the same address.
    int owner = 0;
    printer().OnPrinterSetupDialog = [&] { ++calls; };
    printer().PrinterSetupOwner = &owner;
    printer().BeginDoc();
    EXPECT_FALSE(button("tbtPrinterSetupDialog")->isEnabled());
    box().PrinterSetupDialog(); // refused while recording
    EXPECT_EQ(calls, 0);
    printer().EndDoc();
    ASSERT_TRUE(button("tbtPrinterSetupDialog")->isEnabled());
    QTest::mouseClick(button("tbtPrinterSetupDialog"), Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    // Once its owner is forgotten the handler no longer runs, which is why calls is still 1 at the
    // end.
    box().forgetSetupOwner(&owner);
    EXPECT_FALSE(button("tbtPrinterSetupDialog")->isEnabled());

    // With no handler of its owner the system's printer setup runs.
    int asked = 0, changed = 0;
    // Accepts the first time and refuses the second, so two runs must report exactly one change.
    setPrinterSetupDialogForTest([&](QWidget*, ui::PrintDevice&) { return ++asked == 1; });
    box().OnPrinterSetupChanged = [&] { ++changed; };
    box().PrinterSetupDialog();
    box().PrinterSetupDialog();
    // Taken back here because TearDown doesn't reset this hook, and the lambda refers to a local.
    setPrinterSetupDialogForTest({});
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(changed, 1); // only the accepted one
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace vendrok::grid
