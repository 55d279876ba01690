// Rich texts printed before and after the grid, read back from a PDF.
#include "grid/preview/printer_preview.h"
#include "grid/print/print_dbgrid_ex.h"
#include "platform/ui/print/print_device.h"

#include "grid/print/printed_pages.h"
#include "grid/print/table_print_source.h"
#include "support/temp_dir.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::rowsOn;

class RichTextPrint : public testing::Test {
protected:
    void SetUp() override
    {
        ui::PrintDevice::setInstalledPrintersForTest(QStringList{});
        component.DBGridEx = &source;
        test::setUpTestPrinter(component);
        source.addColumn(QStringLiteral("Код"), 60).addColumn(QStringLiteral("Наименование"), 200);
    }
    void TearDown() override { ui::PrintDevice::setInstalledPrintersForTest(std::nullopt); }

    QString printedText()
    {
        return test::printedPdfPages(component, preview, dir / "grid.pdf").join(QChar('\f'));
    }
    // Where the numbered lines "<word> <n>" stand in the text, in order.
    static std::vector<int> numbered(const QString& text, const QString& word)
    {
        std::vector<int> numbers;
        const QRegularExpression re(QStringLiteral("%1 (\\d+)\\b").arg(word));
        for (auto it = re.globalMatch(text); it.hasNext();)
            numbers.push_back(it.next().captured(1).toInt());
        return numbers;
    }

    test::TempDir dir;
    test::TablePrintSource source;
    TPrintDBGridEx component;
    TPrinterPreview preview;
};

// Before the titles of the grid comes the text before it, after its last row
// the text after it, with the words of both in their formatting's order.
TEST_F(RichTextPrint, TheTextsStandBeforeTheTitlesAndAfterTheLastRow)
{
    source.setRowCount(5);
    QTextDocument before;
    before.setHtml(QStringLiteral("<p><b>Прайс-лист</b> магазина</p><p>на 13 декабря</p>"));
    component.SetBeforeGridText(before);
    component.AfterGridText().setHtml(QStringLiteral("<p><i>Директор</i> Иванов</p>"));
    const QString text = printedText();
    const qsizetype head = text.indexOf(QStringLiteral("Прайс-лист магазина"));
    const qsizetype date = text.indexOf(QStringLiteral("на 13 декабря"));
    const qsizetype titles = text.indexOf(QStringLiteral("Наименование"));
    const qsizetype lastRow = text.indexOf(QStringLiteral("r5c1"));
    const qsizetype after = text.indexOf(QStringLiteral("Директор Иванов"));
    ASSERT_GE(head, 0) << text.toStdString();
    ASSERT_GE(date, 0) << text.toStdString();
    ASSERT_GE(after, 0) << text.toStdString();
    EXPECT_LT(head, date);
    EXPECT_LT(date, titles);
    EXPECT_LT(titles, lastRow);
    EXPECT_LT(lastRow, after);
    EXPECT_EQ(rowsOn(text, 1), (std::vector<int>{1, 2, 3, 4, 5}));
    // The copy kept the bold face of the source.
    EXPECT_TRUE(component.BeforeGridText().toHtml().contains(QStringLiteral("font-weight")));
}

// Texts longer than a page go on over the next pages, every line once and
// whole; the grid follows on the page where the text before it ends.
TEST_F(RichTextPrint, LongTextsRunOverPagesWithEveryLineOnce)
{
    source.setRowCount(3);
    QString before, after;
    for (int i = 1; i <= 150; ++i) {
        before += QStringLiteral("<p>вступление %1</p>").arg(i);
        after += QStringLiteral("<p>заключение %1</p>").arg(i);
    }
    component.BeforeGridText().setHtml(before);
    component.AfterGridText().setHtml(after);
    const QStringList pages = test::printedPdfPages(component, preview, dir / "grid.pdf");
    ASSERT_GE(pages.size(), 4);
    const QString text = pages.join(QChar('\f'));
    std::vector<int> expected(150);
    for (int i = 0; i < 150; ++i)
        expected[std::size_t(i)] = i + 1;
    EXPECT_EQ(numbered(text, QStringLiteral("вступление")), expected) << text.toStdString();
    EXPECT_EQ(numbered(text, QStringLiteral("заключение")), expected);
    // The grid's page holds the end of the one text and the start of the other.
    qsizetype gridPage = -1;
    for (qsizetype k = 0; k < pages.size(); ++k)
        if (pages[k].contains(QStringLiteral("r1c1")))
            gridPage = k;
    ASSERT_GT(gridPage, 0);
    EXPECT_TRUE(pages[gridPage].contains(QStringLiteral("вступление 150")));
    EXPECT_EQ(rowsOn(pages[gridPage], 1), (std::vector<int>{1, 2, 3}));
    EXPECT_LT(pages[gridPage].indexOf(QStringLiteral("вступление 150")),
              pages[gridPage].indexOf(QStringLiteral("r1c1")));
}

TEST_F(RichTextPrint, EmptyTextsPrintNothing)
{
    source.setRowCount(2);
    component.BeforeGridText();
    component.AfterGridText();
    const QStringList pages = test::printedPdfPages(component, preview, dir / "grid.pdf");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(rowsOn(pages[0], 1), (std::vector<int>{1, 2}));
}

} // namespace
} // namespace vendrok::grid
