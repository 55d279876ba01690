#pragma once

#include "grid/preview/printer_preview.h"
#include "grid/print/print_dbgrid_ex.h"
#include "platform/ui/print/print_device.h"

#include "platform/ui/print/pdf_text.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace vendrok::test {

inline const QString pageMacroText = QStringLiteral("Страница &[Page] из &[Pages]");

// A printer with margins of 1 and the fonts of the test machine.
inline void setUpTestPrinter(grid::TPrintDBGridEx& component)
{
    component.Page =
        grid::TPageParams{grid::currencyOne, grid::currencyOne, grid::currencyOne, grid::currencyOne};
    component.PrintFontName = QStringLiteral("DejaVu Sans");
    component.PageHeader.Font = QFont(QStringLiteral("DejaVu Sans"), 8);
    component.PageFooter.Font = component.PageHeader.Font;
}

// Prints into the recording, writes it to a PDF file and reads that back,
// page by page.
inline QStringList printedPdfPages(grid::TPrintDBGridEx& component, grid::TPrinterPreview& preview,
                                   const std::filesystem::path& file)
{
    EXPECT_TRUE(component.LayoutGridPages(preview));
    EXPECT_FALSE(preview.Printing());
    const QString path = QString::fromStdString(file.string());
    EXPECT_TRUE(ui::writePdf(preview.pages(), path, 1, preview.RecordedPages(), preview.Title()));
    return pdfPages(path);
}

// A recorded page as a picture, a quarter of the printer's size.
inline QImage quarterPageImage(grid::TPrinterPreview& preview, int page)
{
    QImage image(4676 / 4, 6744 / 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.25, 0.25);
    preview.DrawPage(painter, page);
    return image;
}

// The numbers of the rows of column `col` a page shows ("r<row>c<col>"), in
// order.
inline std::vector<int> rowsOn(const QString& page, int col)
{
    std::vector<int> rows;
    const QRegularExpression re(QStringLiteral("\\br(\\d+)c%1\\b").arg(col));
    for (auto it = re.globalMatch(page); it.hasNext();)
        rows.push_back(it.next().captured(1).toInt());
    return rows;
}

} // namespace vendrok::test
