/*
 * Sets up one grid printer for the table window and sends its pages to the preview or into a PDF
 * file. The constructor fixes the layout; each run then fills the title and page numbers and calls
 * the printer, whose before-print handler fills the rest of the header. Both fills ask the
 * window's state function afresh.
 */
#include "app/table_print/table_print.h"

#include "grid/core/db_grid_ex.h"
#include "grid/preview/plain_printer.h"
#include "platform/ui/print/print_device.h"

namespace vendrok::app {

namespace {

const QString pageNumbersText = QStringLiteral("Страница &[Page] из &[Pages]");
// The banner over every page; its frame of asterisks is the program's own.
const QString bannerLine = QStringLiteral("**********   Vendrok: весы CAS   **********");

QString quoted(const QString& text)
{
    return QChar('"') + text + QChar('"');
}

} // namespace

TablePrint::TablePrint(grid::TCustomDBGridEx& grid, StateFn state)
    : grid_(grid), state_(std::move(state)), source_(grid)
{
    // The printer keeps the address of source_ and its handler captures this, so a TablePrint must
    // stay where it was built; source_ is declared before printer_ and so outlives it.
    printer_.DBGridEx = &source_;
    printer_.Options = grid::TPrintDBGridExOptions(grid::pghFitGridToPageWidth) | grid::pghColored |
                       grid::pghOptimalColWidths;
    // Margins of 1 in the "MM" unit, which the printer reads as centimetres.
    printer_.SetUnits(grid::TMeasureUnits::MM);
    printer_.Page =
        grid::TPageParams{grid::currencyOne, grid::currencyOne, grid::currencyOne, grid::currencyOne};
    const QFont colontitleFont(QStringLiteral("MS Sans Serif"), 8);
    printer_.PageHeader.Font = colontitleFont;
    printer_.PageFooter.Font = colontitleFont;
    printer_.PrintFontName = QStringLiteral("Arial");
    printer_.OnBeforePrint = [this](grid::TPrintDBGridEx&) { PrintDBGridEx1BeforePrint(); };
}

// A search for abc in the column Name without the hierarchy gives: строка поиска: "abc"; столбец
// поиска: "Name"; не иерархический список;
QString TablePrint::SearchLine(const TablePrintState& state, const QString& columnTitle)
{
    return QStringLiteral("строка поиска: ") + quoted(state.SearchText) +
           QStringLiteral("; столбец поиска: ") + quoted(columnTitle) + QStringLiteral("; ") +
           (state.HierarchyMode ? QStringLiteral("иерархический список")
                                : QStringLiteral("не иерархический список")) +
           QStringLiteral(";");
}

void TablePrint::fillTitleAndPageNumbers()
{
    // Without a state function the title carries an empty name in quotes.
    const TablePrintState state = state_ ? state_() : TablePrintState{};
    printer_.Title =
        QStringList{QStringLiteral("справочник: ") + quoted(QString::fromStdString(state.DisplayName))};
    printer_.PageHeader.RightText = QStringList{pageNumbersText};
    printer_.PageFooter.CenterText = QStringList{pageNumbersText};
}

void TablePrint::PrintDBGridEx1BeforePrint()
{
    const TablePrintState state = state_ ? state_() : TablePrintState{};
    printer_.PageHeader.LineType = grid::TPageColontitleLineType::pcltSingleLine;
    printer_.PageHeader.CenterText = QStringList{bannerLine, QStringLiteral(" ")};
    // The two blank lines put the search line third, below the two lines of the centred banner.
    printer_.PageHeader.LeftText =
        QStringList{QStringLiteral(" "), QStringLiteral(" "), SearchLine(state, currentColumnTitle())};
}

QString TablePrint::currentColumnTitle() const
{
    const int index = grid_.SelectedIndex();
    // With no valid column selected the header prints an empty pair of quotes.
    if (index < 0 || index >= grid_.Columns().Count())
        return {};
    return QString::fromStdString(grid_.Columns()[index].Title().Caption());
}

bool TablePrint::N4Click()
{
    fillTitleAndPageNumbers();
    return printer_.ShowPreview();
}

bool TablePrint::PrintToPdf(const QString& path)
{
    fillTitleAndPageNumbers();
    ui::PrintDevice device;
    device.setPdfOutput(path);
    grid::TPlainPrinter printer(device);
    return printer_.LayoutGridPages(printer);
}

} // namespace vendrok::app
