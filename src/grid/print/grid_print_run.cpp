/*
 * Prints one grid through a virtual printer. The column widths, header, footer and title heights
 * are settled on a measuring page first; then the text before the grid, the rows and the text
 * after it flow down the pages. Columns too wide for one page are split into bands, and each band
 * of the same rows gets a page of its own. canvas_ is the painter in use, switched between the
 * measuring page and the printer, and yOffset_ tells how much of the current page is already
 * filled. When the header or footer shows the number of pages, the body runs twice, the first time
 * only to count.
 */
#include "grid/print/grid_print_run.h"

#include "grid/preview/virtual_printer.h"
#include "grid/print/page_colontitle_draw.h"
#include "grid/print/print_cell_text.h"
#include "grid/print/print_dbgrid_ex.h"
#include "grid/print/print_selection.h"
#include "grid/print/print_text_draw.h"
#include "platform/clock.h"
#include "platform/ui/control_error.h"
#include "platform/ui/image_list.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vendrok::grid {

namespace {

// Unwinds the run when the user stops it; nothing is reported.
struct PrintAborted {};

// QRect::right() is left + width - 1, so the size is passed and not the far corner.
QRect toQRect(const PageRect& r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

// The unprintable rest of the sheet is split evenly between both sides: a full width of 4960 with
// 4760 printable gives an offset of 100.
ui::PageMetrics metricsOf(const TVirtualPrinter& printer)
{
    ui::PageMetrics m;
    m.pageWidth = printer.PageWidth();
    m.pageHeight = printer.PageHeight();
    m.offsetX = (printer.FullPageWidth() - printer.PageWidth()) / 2;
    m.offsetY = (printer.FullPageHeight() - printer.PageHeight()) / 2;
    m.dpiX = printer.ResolutionX();
    m.dpiY = printer.ResolutionY();
    return m;
}

// The hourglass while the table is measured or its pages counted.
class WaitCursor {
public:
    // Qt stacks override cursors, so each one set needs its restore; the destructor also does it
    // when an exception leaves the scope.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

const QString noRoomForRows =
    QStringLiteral("Поля страницы, колонтитулы и заголовки таблицы не оставляют на листе места для строк. "
                   "Уменьшите поля или тексты колонтитулов.");

} // namespace

GridPrintRun::GridPrintRun(TPrintDBGridEx& component, PrintGridSource& source, TVirtualPrinter& printer)
    : component_(component), source_(source), printer_(printer), measuring_(metricsOf(printer))
{
}

GridPrintRun::~GridPrintRun() = default;

// Only the family is replaced; size and style stay those of the given font.
QFont GridPrintRun::printFont(const QFont& font) const
{
    QFont f = font;
    if (!component_.PrintFontName.isEmpty())
        f.setFamily(component_.PrintFontName);
    return f;
}

// Returns false when the user stopped the run; other errors reach the caller after EndRun has
// cleaned up. An object serves one run, as columnInfo_ is only ever added to here.
bool GridPrintRun::run()
{
    look_ = source_.look();
    printColumns_ = CollectPrintColumns(source_);
    for (int c : printColumns_)
        columnInfo_.push_back(source_.column(c));
    // Selection and row count are read before beginPrint, so the run starts with its row numbers
    // settled.
    rows_ = CollectPrintRows(source_.selection(), source_.rowCount());
    footerRows_ = std::max(0, source_.footerRowCount());
    // One flat block, a sum for each footer row and printed column: 2 footer rows over 5 columns
    // make 10.
    footerSums_.assign(std::size_t(footerRows_) * printColumns_.size(), 0);
    // The page count is not known yet, so the header and footer are measured with 1.
    component_.macros().MakeMacroValues(1, component_.clock().now());

    source_.beginPrint();
    // Cleans up on every way out: success, a stop or an error. It is created after beginPrint has
    // returned, so endPrint answers a begin that took place, and it ends the document only if one
    // was opened.
    struct EndRun {
        GridPrintRun& run;
        ~EndRun()
        {
            run.measuring_.finish();
            run.source_.endPrint();
            if (run.printer_.Printing())
                run.printer_.EndDoc();
        }
    } endRun{*this};

    // The page is laid out on a measuring page of the printer's measures
    // first, so a layout that cannot work opens no document at all.
    canvas_ = &measuring_.startPage();
    layOutPage();
    measuring_.finish();

    // A printer takes the job's name only before its document opens.
    printer_.SetTitle(QStringLiteral("Табличная информация"));
    printer_.BeginDoc();
    canvas_ = printer_.Canvas();
    firstPage_ = true;
    // The printer's painter knows nothing of the settings made on the measuring page.
    PrepareCanvas();
    try {
        // Counting costs a whole extra pass over the rows, so it is done only when a text shows
        // the number of pages.
        if (UsesPagesMacro(component_.PageHeader, component_.PageFooter))
            countPages();
        // Page one gets its header and footer here; later pages get theirs in NewPrintPage.
        drawColontitles();
        PrintDocumentBody();
    } catch (const PrintAborted&) {
        return false;
    }
    return true;
}

// Each step narrows what the next one may use: metrics give the page area and scale, widths need
// the scale, bands need the final widths, and the header, footer and titles then take their strips
// off the height.
void GridPrintRun::layOutPage()
{
    canvas_->setBrush(Qt::NoBrush);
    canvas_->setFont(printFont(look_.font));
    setupPageMetrics();
    ComputeColumnWidths();
    if (component_.Options & pghFitGridToPageWidth)
        fit_ = FitToPageWidth(colWidths_, setup_.lineWidth, pageArea_);
    bands_ = SplitBands(colWidths_, pageArea_, setup_.lineWidth);
    // The pen width and the fit factor are known only now, and the measuring below needs both.
    PrepareCanvas();

    ColontitleContext ctx{component_.PrintFontName, printer_.ResolutionY(), 1, look_.rightToLeft};
    // Starts with no height at the top and grows by the measured height; the footer does the same
    // upward from the bottom.
    headerRect_ = {pageArea_.left, pageArea_.top, pageArea_.right, pageArea_.top};
    headerRect_.bottom += DrawPageColontitle(*canvas_, toQRect(headerRect_), component_.PageHeader, true,
                                             true, component_.macros(), ctx);
    pageArea_.top = headerRect_.bottom;
    footerRect_ = {pageArea_.left, pageArea_.bottom, pageArea_.right, pageArea_.bottom};
    footerRect_.top -= DrawPageColontitle(*canvas_, toQRect(footerRect_), component_.PageFooter, false, true,
                                          component_.macros(), ctx);
    pageArea_.bottom = footerRect_.top;
    // gridArea_ keeps the space between header and footer, where the texts around the grid go;
    // pageArea_ goes on to lose the title strip and is left to the rows.
    gridArea_ = pageArea_;

    minRowHeight_ = MeasureMinRowHeight();
    titleRowHeight_ = look_.useMultiTitle ? MeasureMultiTitle() : MeasureTitleRow();
    gridTitleHeight_ = MeasureGridTitle();
    pageArea_.top += titleRowHeight_ + gridTitleHeight_;
    // Every page must hold at least one row, or the rows would never end.
    if (pageArea_.height() < minRowHeight_)
        throw ui::ControlError(noRoomForRows.toStdString());
}

void GridPrintRun::setupPageMetrics()
{
    PageSetupInput in;
    in.pageWidth = printer_.PageWidth();
    in.pageHeight = printer_.PageHeight();
    in.fullPageWidth = printer_.FullPageWidth();
    in.fullPageHeight = printer_.FullPageHeight();
    in.printerDpiX = printer_.ResolutionX();
    in.printerDpiY = printer_.ResolutionY();
    in.screenDpiX = look_.screenDpiX;
    in.screenDpiY = look_.screenDpiY;
    in.margins = component_.Page;
    in.units = component_.Units();
    in.flatGrid = look_.flat;
    setup_ = SetupPageMetrics(in);
    pageArea_ = setup_.pageArea;
}

// Scales the screen widths to the printer, or with pghOptimalColWidths measures them anew: first
// from the titles, then widened to the widest printed cell. Needs setup_ and rows_ to be filled.
void GridPrintRun::ComputeColumnWidths()
{
    std::vector<int> screen;
    for (const PrintColumn& c : columnInfo_)
        screen.push_back(c.width);
    colWidths_ = ScaledColumnWidths(screen, setup_.scaleX);
    if (component_.Options & pghOptimalColWidths) {
        const WaitCursor wait;
        QPainter& m = *canvas_;
        const int margins = 2 * setup_.cellHMargin;
        for (std::size_t i = 0; i < columnInfo_.size(); ++i) {
            const PrintColumn& col = columnInfo_[i];
            // Under a multi-level title a column owns only the last part: "Price|Net" is measured
            // as "Net".
            QString caption = col.caption;
            if (look_.useMultiTitle)
                caption = caption.section(QChar('|'), -1);
            m.setFont(printFont(col.titleFont));
            const int title = look_.titleImages && col.titleImageIndex != -1
                                  ? int(look_.titleImages->Width() * setup_.scaleX) + margins
                                  : PrintTextWidth(m, caption) + margins;
            // The floor of 10 keeps a column from vanishing.
            colWidths_[i] = std::max(10, title);
        }
        for (std::size_t i = 0; i < columnInfo_.size(); ++i) {
            const PrintColumn& col = columnInfo_[i];
            if (col.kind == PrintCellKind::ckKeyImageList && col.imageList) {
                // Pictures and check boxes have one size in every row, so no rows are read. An
                // image 16 wide at scale 6.25 with side margins of 8 needs 100 + 16 = 116.
                colWidths_[i] =
                    std::max(colWidths_[i], int(col.imageList->Width() * setup_.scaleX) + margins);
                continue;
            }
            if (col.kind == PrintCellKind::ckCheckboxes) {
                colWidths_[i] =
                    std::max(colWidths_[i], int(checkBoxSize().width() * setup_.scaleX) + margins);
                continue;
            }
            for (int row : rows_) {
                // Font and text are asked for the same cell in turn, and the font has to be set
                // before the text is measured.
                m.setFont(printFont(source_.cellFont(row, printColumns_[i])));
                colWidths_[i] = std::max(
                    colWidths_[i], PrintTextWidth(m, source_.cellText(row, printColumns_[i])) + margins);
            }
        }
    }
    // The frame's line width is held back from the space the columns share.
    if ((component_.Options & pghFitGridToPageWidth) && (component_.Options & pghFitingByColWidths))
        FitByColumnWidths(colWidths_, pageArea_.width() - setup_.lineWidth);
}

// Resets the transform before scaling, so calling it again on the same painter does not multiply
// the fit factor.
void GridPrintRun::PrepareCanvas()
{
    canvas_->resetTransform();
    canvas_->setPen(QPen(Qt::black, setup_.lineWidth));
    canvas_->setBrush(Qt::NoBrush);
    canvas_->setFont(look_.font);
    if (fit_.active())
        canvas_->scale(fit_.factor(), fit_.factor());
}

void GridPrintRun::drawColontitles()
{
    const int page = countingPass_ ? pageCount_ : printer_.PageNumber();
    ColontitleContext ctx{component_.PrintFontName, printer_.ResolutionY(), page, look_.rightToLeft};
    DrawPageColontitle(*canvas_, toQRect(headerRect_), component_.PageHeader, true, countingPass_,
                       component_.macros(), ctx);
    DrawPageColontitle(*canvas_, toQRect(footerRect_), component_.PageFooter, false, countingPass_,
                       component_.macros(), ctx);
}

// While counting, a new page is only a number, and the same measuring painter goes on. Otherwise
// the painter is fetched again after NewPage and prepared before the header and footer are drawn.
void GridPrintRun::NewPrintPage()
{
    if (countingPass_) {
        ++pageCount_;
        PrepareCanvas();
        return;
    }
    printer_.NewPage();
    canvas_ = printer_.Canvas();
    PrepareCanvas();
    drawColontitles();
    // A finished page is worth showing at once.
    cellsSincePump_ = pumpEveryCells;
    pumpEvents();
}

// Handles events once in pumpEveryCells calls, and not at all while counting. A stop requested
// meanwhile takes effect in PrintBandPages, which tests Aborted() before each page.
void GridPrintRun::pumpEvents()
{
    if (countingPass_ || ++cellsSincePump_ < pumpEveryCells)
        return;
    cellsSincePump_ = 0;
    // The preview repaints and its Stop button works meanwhile; deferred
    // deletions wait for the run's end.
    QCoreApplication::processEvents();
}

int GridPrintRun::MeasureMinRowHeight()
{
    canvas_->setFont(printFont(look_.font));
    const int t = fontHeight(*canvas_) + fontExternalLeading(*canvas_);
    int result;
    // Without a set height or line count a row is one line of text plus its margins. Otherwise 2
    // lines of 50 and an extra height of 4 at scale 6 make 100 + 24 = 124.
    if (look_.rowHeight == 0 && look_.rowLines == 0)
        result = fontHeight(*canvas_) + 2 * setup_.cellVMargin;
    else
        result = look_.rowLines * t + int(std::nearbyint(look_.rowHeight * setup_.scaleY));
    // Text wraps when the row is taller than a single line needs, or when rows may stretch.
    wrapWhenDrawing_ = result > t + 2 * setup_.cellVMargin || (component_.Options & pghRowAutoStretch);
    return result;
}

// Runs PrintCell in measuring mode over all printed columns, not just one band, so a row is
// equally high on each band's page and the pages line up side by side.
int GridPrintRun::rowHeight(int item)
{
    int h = 0;
    for (int c = 0; c < int(printColumns_.size()); ++c)
        h = std::max(h, PrintCell(c, PageRect{0, 0, bands_.clipWidths[c], 0}, item, true));
    return std::max(h, minRowHeight_);
}

// Items 0 to rows_.size() - 1 are records and the footer rows follow them. With 10 records and 2
// footer rows count is 12; if the first page takes 8 items, the second starts at item 8 and ends
// with both footers.
void GridPrintRun::PrintDocumentBody()
{
    PrintRichText(component_.BeforeGridTextIfAny());
    // The text before the grid may have used up the rows' space: with 900 for rows and 950 filled,
    // the grid starts on a new page.
    if (pageArea_.height() <= yOffset_) {
        NewPrintPage();
        yOffset_ = 0;
    }
    const int count = int(rows_.size()) + footerRows_;
    int r = 0;
    for (;;) {
        const int next = LayoutPageRows(
            r, count, pageArea_.top + yOffset_, pageArea_.bottom, yOffset_ == 0,
            [this](int i) { return rowHeight(i); }, rowHeights_);
        if (next == r && r < count && yOffset_ > 0) {
            // Nothing fits below what the page already holds: a fresh page.
            NewPrintPage();
            yOffset_ = 0;
            continue;
        }
        // Summed here and not in PrintBandPages, which shows the same rows once for each band and
        // would add them repeatedly. It comes before the printing, so footers on this page include
        // its own rows.
        for (int i = r; i < std::min(next, int(rows_.size())); ++i)
            AccumulateFooters(rows_[i]);
        pageFirstRow_ = r;
        const int used = PrintBandPages();
        // The text after the grid begins below the last frame line; if more rows follow, the
        // offset is cleared for their new page.
        yOffset_ = used + setup_.lineWidth;
        if (next >= count)
            break;
        yOffset_ = 0;
        r = next;
    }
    canvas_->setBrush(Qt::NoBrush);
    PrintRichText(component_.AfterGridTextIfAny());
}

namespace {

// The bottom of the last line of `doc` that ends after `from` and no lower
// than `limit` (of its block, when that was its block's last line); `from`
// when none does.
qreal lastLineBottom(const QTextDocument& doc, qreal from, qreal limit)
{
    qreal bottom = from;
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // With lines ending at 20, 40 and 60, a start of 0 and a limit of 50 give 40, and starting
    // from 40 with a limit of 90 gives 60.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (box.bottom() <= from)
            continue;
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // A line's y counts from its block, so the block's top is added to get the place in
            // the document.
            const qreal lineBottom = box.top() + line.y() + line.height();
            if (lineBottom <= from)
                continue;
            if (lineBottom > limit)
                return bottom;
            bottom = lineBottom;
        }
        // A block whose lines all fit takes its blank margin below along,
        // so that the next page starts with the next block.
        bottom = std::max(bottom, box.bottom());
    }
    return bottom;
}

} // namespace

// Cuts the text into slices that end between lines, one for each page, and leaves yOffset_ below
// the last slice. A missing or empty text changes nothing.
void GridPrintRun::PrintRichText(const QTextDocument* text)
{
    if (!text || text->isEmpty())
        return;
    // Laid out for the printer's own resolution, in the width of the page.
    const std::unique_ptr<QTextDocument> doc(text->clone());
    doc->documentLayout()->setPaintDevice(canvas_->device());
    doc->setDocumentMargin(0);
    doc->setTextWidth(gridArea_.width());
    const qreal total = doc->documentLayout()->documentSize().height();
    qreal from = 0;
    while (from < total) {
        const int room = gridArea_.height() - yOffset_;
        qreal to = lastLineBottom(*doc, from, from + room);
        // No line fits. On a page already in use a fresh one is tried first.
        if (to <= from) {
            if (yOffset_ > 0) {
                NewPrintPage();
                yOffset_ = 0;
                continue;
            }
            to = std::min(total, from + room); // a line taller than a page: cut it
        }
        if (drawing()) {
            canvas_->save();
            // Moves the document up so that its height `from` lands at the first free spot of the
            // page; save and restore keep the shift and the clip from what is drawn next.
            canvas_->translate(gridArea_.left, gridArea_.top + yOffset_ - from);
            QAbstractTextDocumentLayout::PaintContext context;
            // The layout draws every block the clip touches, edges included:
            // the blocks of the pages before and after stay off this one.
            context.clip = QRectF(0, from + 1, gridArea_.width(), std::max(0.0, to - from - 2));
            context.palette.setColor(QPalette::Text, Qt::black);
            canvas_->setClipRect(context.clip, Qt::IntersectClip);
            doc->documentLayout()->draw(canvas_, context);
            canvas_->restore();
        }
        yOffset_ += int(std::ceil(to - from));
        from = to;
        // Opens another page only if a further line really remains, so blank space at the end does
        // not cost an empty sheet.
        if (from < total && lastLineBottom(*doc, from, total) > from) {
            NewPrintPage();
            yOffset_ = 0;
        } else {
            break;
        }
    }
}

// Prints the rows laid out in rowHeights_ once for each band, and returns how far they reach below
// gridArea_.top. That is the same for each band, since the bands share offset and row heights.
int GridPrintRun::PrintBandPages()
{
    int used = 0;
    for (int b = 0; b < bands_.bandCount(); ++b) {
        const int first = bands_.firstOf(b);
        const int last = bands_.bandEnds[b];
        if (printer_.Aborted())
            throw PrintAborted{};
        // The page opened with the document, or by the text before the grid, takes the first band;
        // each later band starts a new one.
        if (firstPage_)
            firstPage_ = false;
        else
            NewPrintPage();
        framePoints_.clear();
        frameCounts_.clear();
        int y = pageArea_.top + yOffset_;
        PrintTitleBlock(first, last);
        for (std::size_t k = 0; k < rowHeights_.size(); ++k) {
            const int bottom = y + rowHeights_[k];
            int x = pageArea_.left;
            for (int c = first; c <= last; ++c) {
                const int right = x + bands_.clipWidths[c];
                const PageRect cell = mirrored(PageRect{x, y, right, bottom});
                if (drawing())
                    PrintCell(c, cell, pageFirstRow_ + int(k), false);
                // Neighbours share a side, so only the leftmost cell draws its own left line.
                // Mirrored, the leftmost cell is the band's last column.
                const bool edge = c == (look_.rightToLeft ? last : first);
                const QPoint lt(cell.left, cell.top), lb(cell.left, cell.bottom), rb(cell.right, cell.bottom),
                    rt(cell.right, cell.top);
                if (edge)
                    AddFrameLine({lt, lb, rb, rt});
                else
                    AddFrameLine({lb, rb, rt});
                x = right;
                pumpEvents();
            }
            used = bottom - gridArea_.top;
            y = bottom;
        }
        // The lines are gathered and drawn after all cells, so no cell's background covers them.
        if (drawing())
            drawFrameLines();
    }
    return used;
}

// Runs the body on the measuring page to learn the page count, then clears the traces of that
// pass, so the real one starts from the same state.
void GridPrintRun::countPages()
{
    const WaitCursor wait;
    countingPass_ = true;
    QPainter* printerCanvas = canvas_;
    canvas_ = &measuring_.startPage();
    PrepareCanvas();
    // The first page exists without a call to NewPrintPage, so the count starts at 1.
    pageCount_ = 1;
    try {
        PrintDocumentBody();
    } catch (...) {
        measuring_.finish();
        canvas_ = printerCanvas;
        countingPass_ = false;
        throw;
    }
    measuring_.finish();
    canvas_ = printerCanvas;
    component_.macros().MakeMacroValues(pageCount_, component_.clock().now());
    // The counting pass has added up the footers too; left in place, the sums would print doubled.
    std::fill(footerSums_.begin(), footerSums_.end(), 0);
    countingPass_ = false;
    firstPage_ = true;
    yOffset_ = 0;
}

// Reflects a cell in the middle of the page area and keeps its width: in an area from 100 to 1100,
// a cell from 100 to 300 shifts by 1200 - 400 = 800, to 900 and 1100.
PageRect GridPrintRun::mirrored(PageRect r) const
{
    if (!look_.rightToLeft)
        return r;
    const int shift = (pageArea_.left + pageArea_.right) - (r.left + r.right);
    r.left += shift;
    r.right += shift;
    return r;
}

// Points of all lines lie in one list and frameCounts_ holds the length of each, so both must grow
// together.
void GridPrintRun::AddFrameLine(std::initializer_list<QPoint> points)
{
    framePoints_.insert(framePoints_.end(), points.begin(), points.end());
    frameCounts_.push_back(int(points.size()));
}

void GridPrintRun::drawFrameLines()
{
    canvas_->setBrush(Qt::NoBrush);
    const QPoint* at = framePoints_.data();
    // Walks the list with each line's count: counts of 4 and 3 use points 0 to 3, then 4 to 6.
    for (int n : frameCounts_) {
        canvas_->drawPolyline(at, n);
        at += n;
    }
}

} // namespace vendrok::grid
