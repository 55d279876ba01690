#pragma once

#include "grid/print/page_layout.h"
#include "grid/print/print_grid_source.h"
#include "grid/print/print_title_tree.h"
#include "platform/ui/print/page_recording.h"

#include <QPoint>
#include <QSize>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextDocument;

namespace vendrok::ui {
class ImageList;
}

namespace vendrok::grid {

class TPrintDBGridEx;
class TVirtualPrinter;

// Size in screen pixels of the style's check-box glyph.
QSize checkBoxSize();

// One print run of a grid: the state shared by the page layout and the
// drawing of cells, titles and grid lines. Lives only while printing.
class GridPrintRun {
public:
    GridPrintRun(TPrintDBGridEx& component, PrintGridSource& source, TVirtualPrinter& printer);
    ~GridPrintRun();

    // The whole run between the printer's BeginDoc and EndDoc. False when
    // the user stopped it.
    bool run();

    static constexpr int pumpEveryCells = 256;

private:
    // layout
    void layOutPage();
    void setupPageMetrics();
    void ComputeColumnWidths();
    void PrepareCanvas();
    void NewPrintPage();
    void drawColontitles();
    int MeasureMinRowHeight();
    // Rows of the walk are items: the data rows to print, then the footer rows.
    int rowHeight(int item);
    void PrintDocumentBody();
    // A rich text from the current place on, across as many pages as it
    // takes, never cutting a line in two.
    void PrintRichText(const QTextDocument* text);
    int PrintBandPages();
    void countPages();
    void pumpEvents();

    // cells, titles and lines
    int PrintCell(int printCol, const PageRect& r, int item, bool measuring);
    void paintBackground(const PageRect& r, const QColor& color, bool draw);
    void drawCheckBox(const PageRect& r, Qt::CheckState state);
    void DrawPrintImage(const ui::ImageList& images, const PageRect& cell, int index,
                        ui::TAlignment alignment, const QColor& background);
    int printText(const PageRect& r, const QString& text, ui::TAlignment alignment, bool endEllipsis,
                  bool measuring);
    void AccumulateFooters(int row);
    QString FooterPrintText(int footerRow, int printCol) const;
    void PrintTitleBlock(int first, int last);
    void printSingleTitles(int first, int last);
    void printMultiTitles(int first, int last);
    void PrintParentTitle(int child, const PageRect& r, bool bandStart, int bandRight, int& minTop);
    // A caption of a multi-level title, centred over its whole node of which
    // `hiddenLeft` and `hiddenRight` lie outside the band.
    void printTitleCaption(const PageRect& r, const QString& text, int hiddenLeft, int hiddenRight);
    void PrintGridTitle(int first, int last);
    int MeasureTitleRow();
    int MeasureMultiTitle();
    int measureTitleGroup(int node);
    int MeasureGridTitle();
    void AddFrameLine(std::initializer_list<QPoint> points);
    void drawFrameLines();
    PageRect mirrored(PageRect r) const;
    QFont printFont(const QFont& font) const;
    bool drawing() const { return !countingPass_; }

    TPrintDBGridEx& component_;
    PrintGridSource& source_;
    TVirtualPrinter& printer_;
    QPainter* canvas_ = nullptr;
    ui::PageRecording measuring_;
    PrintGridLook look_;
    std::vector<int> printColumns_;
    std::vector<PrintColumn> columnInfo_; // per print column
    std::vector<int> rows_;               // rows to print, in order
    std::vector<int> colWidths_;
    Bands bands_;
    PageSetup setup_;
    FitMapping fit_;
    PageRect pageArea_;
    PageRect gridArea_;
    PageRect headerRect_;
    PageRect footerRect_;
    int minRowHeight_ = 0;
    bool wrapWhenDrawing_ = false;
    int titleRowHeight_ = 0;
    int gridTitleHeight_ = 0;
    int footerRows_ = 0;
    std::vector<Currency> footerSums_; // footer row x print column count + column
    std::vector<int> rowHeights_;      // of the rows on the current page
    int pageFirstRow_ = 0;             // index into rows_
    int yOffset_ = 0;
    bool firstPage_ = true;
    bool countingPass_ = false;
    int pageCount_ = 1;
    std::optional<TitleTree> titleTree_;
    std::vector<QPoint> framePoints_;
    std::vector<int> frameCounts_;
    int cellsSincePump_ = 0;
};

} // namespace vendrok::grid
