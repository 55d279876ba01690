// Rich texts printed before and after the grid, read back from a PDF.
#include "grid/preview/printer_preview.h"
#include "grid/print/print_dbgrid_ex.h"
#include "platform/ui/print/print_device.h"

#include "grid/print/printed_pages.h"
#include "grid/print/table_print_source.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QImage>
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
    TRichEditStrings before;
    before.document().setHtml(QStringLiteral("<p><b>Прайс-лист</b> магазина</p><p>на 13 декабря</p>"));
    component.SetBeforeGridText(before);
    component.AfterGridText().document().setHtml(QStringLiteral("<p><i>Директор</i> Иванов</p>"));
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
    EXPECT_TRUE(component.BeforeGridText().document().toHtml().contains(QStringLiteral("font-weight")));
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
    component.BeforeGridText().document().setHtml(before);
    component.AfterGridText().document().setHtml(after);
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

// Loaded from RTF, the texts print in their colours and places: the red,
// centred title above the grid's lines and texts, the blue note below them.
TEST_F(RichTextPrint, TextsLoadedFromRtfPrintInTheirColoursAroundTheGrid)
{
    source.setRowCount(3);
    auto load = [](TRichEditStrings& text, const QByteArray& rtf) {
        QBuffer buffer;
        buffer.setData(rtf);
        buffer.open(QIODevice::ReadOnly);
        text.LoadFromStream(buffer);
    };
    load(component.BeforeGridText(), "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                                     "\\pard\\qc{\\b\\fs48\\cf1 \\'cf\\'f0\\'e0\\'e9\\'f1}\\par}");
    load(component.AfterGridText(), "{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\pard{\\fs32\\cf1 WWWW}}");
    ASSERT_TRUE(component.LayoutGridPages(preview));
    const QImage page = test::quarterPageImage(preview, 1);
    QRect red, blue, black;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (r > 200 && g < 80 && b < 80)
                red |= QRect(x, y, 1, 1);
            else if (b > 200 && r < 80 && g < 80)
                blue |= QRect(x, y, 1, 1);
            else if (r < 60 && g < 60 && b < 60)
                black |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    ASSERT_FALSE(black.isEmpty());
    EXPECT_LT(red.bottom(), black.top());
    EXPECT_GT(blue.top(), black.bottom());
    // Centred on the page (the margins are equal), and 24 points tall at
    // most: about 50 pixels of the quarter-size page.
    EXPECT_NEAR(red.center().x(), page.width() / 2, 10);
    EXPECT_GT(red.height(), 20);
    EXPECT_LT(red.height(), 60);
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
