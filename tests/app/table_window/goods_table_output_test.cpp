// The goods table window's output as the operator gets it: the printed pages
// read back from the PDF the preview writes, and the export's line in the
// operation log.
#include "../app_fixture.h"

#include "app/goods_list/goods_table_fixture.h"
#include "app/goods_list/table_windows.h"
#include "app/main_window/tform1.h"
#include "app/spreadsheet/spreadsheet_application.h"
#include "app/table_print/table_print.h"
#include "app/table_window/expect_soon.h"
#include "app/table_window/tf_search.h"
#include "grid/preview/preview_form.h"
#include "platform/code_page.h"
#include "platform/ui/print/pdf_text.h"
#include "platform/ui/print/print_device.h"
#include "scale/context/scale_context.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <fstream>
#include <sstream>

namespace vendrok::test {
namespace {

using app::TF_Search;

// Each test drives the real goods table window from inside its modal session, then checks after
// the session what is left: the window hidden, or a line in the log. Helpers that use ASSERT
// macros return void, as those macros need; one that returns a value reports with ADD_FAILURE
// instead.
class GoodsTableOutput : public AppFixture {
protected:
    void SetUp() override
    {
        // No printer on the machine: the preview prints into the PDF only.
        ui::PrintDevice::setInstalledPrintersForTest(QStringList{});
        start();
        // Comes after start(), because the goods are loaded into the context of the running
        // program.
        loadThreeGoods(program().context(), home.path());
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so it would carry over into later tests;
        // unsetting it does no harm in the tests that never set it.
        qunsetenv("VENDROK_PRINT_PDF");
        ui::PrintDevice::setInstalledPrintersForTest(std::nullopt);
    }

    TF_Search& goodsWindow() { return program().tables()->F_SearchGoods(); }
    // Opens the goods table with Ctrl+G and runs act in it; act closes it.
    void withGoodsTable(std::function<void(TF_Search&)> act)
    {
        // Stays false if the window never opens, so a test whose checks were all skipped fails
        // instead of passing unnoticed.
        bool ran = false;
        // Armed before the key press: the modal window holds up keyClick until act has closed it,
        // which also keeps the captured references alive.
        whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
            act(static_cast<TF_Search&>(modal));
            ran = true;
        });
        activate(form1());
        QTest::keyClick(&form1(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(ran);
    }
    static void runMenuItem(TF_Search& w, const char* name)
    {
        QAction* found = nullptr;
        for (QAction* action : w.ExPopupMenu1()->actions())
            if (action->objectName() == QLatin1String(name))
                found = action;
        ASSERT_NE(found, nullptr) << name;
        found->trigger();
    }
    static void searchNamesFor(TF_Search& w, const QString& text)
    {
        // The column is chosen before the text is typed, so the search runs over the names. For
        // "мол" the helper then waits until "Молоко" is the one row left.
        w.grid().setCurrentColumn(columnOf(w, "DESCR"));
        w.Edit1()->setText(text);
        EXPECT_SOON(gridTexts(w, "DESCR") == std::vector<std::string>{"Молоко"});
    }
    static int columnOf(TF_Search& w, const std::string& field)
    {
        for (std::size_t i = 0; i < w.columns().size(); ++i)
            if (w.columns()[i].fieldName == field)
                return static_cast<int>(i);
        ADD_FAILURE() << field;
        return -1;
    }
    QString pdfPath() const { return QString::fromStdString((home / "table.pdf").string()); }
};

TEST_F(GoodsTableOutput, ThePrintCommandPrintsTheTableNameTheSearchAndThePageNumbers)
{
    // Set before the menu command runs, since the path has to be in place when the preview prints.
    qputenv("VENDROK_PRINT_PDF", pdfPath().toUtf8());
    withGoodsTable([&](TF_Search& w) {
        searchNamesFor(w, QStringLiteral("мол"));
        runMenuItem(w, "N4");
        grid::TPreviewFormEx& preview = grid::SharedPreviewForm();
        EXPECT_SOON(preview.isVisible());
        EXPECT_SOON(QFile::exists(pdfPath()));
        const QStringList pages = pdfPages(pdfPath());
        ASSERT_EQ(pages.size(), 1);
        // Collapses line breaks and runs of spaces from the PDF text into single spaces, so the
        // phrases below match however the page was laid out.
        const QString page = pages[0].simplified();
        EXPECT_TRUE(
            page.contains(QStringLiteral("справочник: \"%1\"").arg(QString::fromStdString(w.DisplayName))))
            << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("строка поиска: \"мол\"; столбец поиска: \"Наименование\"; "
                                                 "не иерархический список;")))
            << page.toStdString();
        // In the header's right corner and in the middle of the footer.
        EXPECT_EQ(page.count(QStringLiteral("Страница 1 из 1")), 2) << page.toStdString();
        // Only the goods found are printed.
        EXPECT_TRUE(page.contains(QStringLiteral("Молоко")));
        EXPECT_FALSE(page.contains(QStringLiteral("Хлеб")));
        // The preview form is shared, so it is closed here and not left showing for whatever uses
        // it next.
        preview.close();
        QTest::keyClick(w.Edit1(), Qt::Key_Escape);
    });
    EXPECT_FALSE(goodsWindow().isVisible());
}

TEST_F(GoodsTableOutput, TheWindowStaysOpenWhileItsTableIsPrinting)
{
    withGoodsTable([&](TF_Search& w) {
        // Starts false, so the test also fails if OnAfterPrint is never called.
        bool visibleAfterClose = false;
        // Runs within the print command and tries both ways out, close() and Escape; the window
        // must ignore each while the print is going on.
        w.tablePrint().PrintDBGridEx1().OnAfterPrint = [&](grid::TPrintDBGridEx&) {
            w.close();
            QTest::keyClick(&w, Qt::Key_Escape);
            visibleAfterClose = w.isVisible();
        };
        runMenuItem(w, "N4");
        // The handler refers to a local variable, so it is removed before that variable goes out
        // of scope.
        w.tablePrint().PrintDBGridEx1().OnAfterPrint = nullptr;
        EXPECT_TRUE(visibleAfterClose);
        grid::SharedPreviewForm().close();
        EXPECT_TRUE(w.isVisible());
        // The same key that was refused during printing now closes the window, so the refusal ends
        // with the print.
        QTest::keyClick(w.Edit1(), Qt::Key_Escape);
    });
    EXPECT_FALSE(goodsWindow().isVisible());
}

TEST_F(GoodsTableOutput, APageWithoutRoomForRowsIsReportedAndTheWindowGoesOn)
{
    withGoodsTable([&](TF_Search& w) {
        // 14.5 cm above and below leave less than a centimetre of the sheet.
        w.tablePrint().PrintDBGridEx1().Page.TopMargin = 145 * grid::currencyOne / 10;
        // Multiplying before dividing keeps the half: 145 / 10 in integers would give 14, not
        // 14.5.
        w.tablePrint().PrintDBGridEx1().Page.BottomMargin = 145 * grid::currencyOne / 10;
        QString reported;
        // Armed before the command, which waits on the message box; with no box, reported stays
        // empty and the text check fails.
        whenModal("QMessageBox", [&](QWidget& box) {
            reported = static_cast<QMessageBox&>(box).text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        runMenuItem(w, "N4");
        EXPECT_TRUE(reported.contains(QStringLiteral("не оставляют на листе места для строк")))
            << reported.toStdString();
        // A failed print must also end the printing state, or the window would go on refusing to
        // close.
        EXPECT_FALSE(w.tablePrint().Printing());
        grid::SharedPreviewForm().close();
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(w.Edit1(), Qt::Key_Escape);
    });
    EXPECT_FALSE(goodsWindow().isVisible());
}

TEST_F(GoodsTableOutput, AnExportWritesItsFileToTheOperationLog)
{
    TempDir folder;
    app::SpreadsheetDesktop desktop;
    desktop.folder = folder.path().string();
    std::vector<std::string> opened;
    // Takes the place of opening the file on the desktop: it notes the path and reports success.
    desktop.open = [&opened](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    app::SpreadsheetApplication::setDesktop(desktop);
    withGoodsTable([&](TF_Search& w) {
        runMenuItem(w, "Excel1");
        QTest::keyClick(w.Edit1(), Qt::Key_Escape);
    });
    // The open handler refers to the local list, so it is replaced before the test ends.
    app::SpreadsheetApplication::setDesktop({});
    // Stops the test here if nothing was opened, as front() on an empty list is undefined.
    ASSERT_EQ(opened.size(), 1u);
    // Binary mode hands over the bytes unchanged for the code page conversion.
    std::ifstream file(program().context().Log.LogFilePath(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    // The log is written in the program's code page.
    const std::string log = platform::fromCp1251(bytes.str());
    EXPECT_NE(log.find(opened.front()), std::string::npos) << log;
}

} // namespace
} // namespace vendrok::test
