// Cells, column titles, the grid's title and the grid lines of printed pages.
#include "grid/print/grid_print_run.h"

#include "grid/cell_text/paint_cell_text.h"

#include "grid/print/page_colontitle.h"
#include "grid/print/print_cell_text.h"
#include "grid/print/print_dbgrid_ex.h"
#include "grid/print/print_text_draw.h"

#include "platform/ui/image_list.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vendrok::grid {

namespace {

QRect toQRect(const PageRect& r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

int roundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

// Text drawn while it lives is in the colour given; the frame lines keep
// the pen they had.
class InkColor {
public:
    InkColor(QPainter& canvas, const QColor& color, bool drawing) : canvas_(canvas), lines_(canvas.pen())
    {
        if (!drawing)
            return;
        QPen ink = lines_;
        ink.setColor(color);
        canvas_.setPen(ink);
    }
    ~InkColor() { canvas_.setPen(lines_); }
    InkColor(const InkColor&) = delete;
    InkColor& operator=(const InkColor&) = delete;

private:
    QPainter& canvas_;
    QPen lines_;
};

} // namespace

// Items below rows_.size() are data rows, the rest footer rows: with 10 rows, item 11 is footer
// row 1. Only a measuring call gives a usable height for each kind of cell; a drawn check box or
// picture returns 0, and drawn text just its margins. In the counting pass nothing is painted,
// even when measuring is false.
int GridPrintRun::PrintCell(int printCol, const PageRect& r, int item, bool measuring)
{
    const int col = printColumns_[printCol];
    const bool colored = component_.Options & pghColored;
    const bool draw = !measuring && drawing();
    QColor background = Qt::white;
    if (item < int(rows_.size())) {
        const PrintColumn& info = columnInfo_[printCol];
        const int row = rows_[item];
        canvas_->setFont(printFont(source_.cellFont(row, col)));
        if (draw && colored)
            background = source_.cellColor(row, col);
        paintBackground(r, background, draw);
        // Measured, check boxes and pictures count by their text.
        if (info.kind == PrintCellKind::ckCheckboxes && draw) {
            drawCheckBox(r, source_.checkboxState(row, col));
            return 0;
        }
        if (info.kind == PrintCellKind::ckKeyImageList && !measuring) {
            if (info.imageList)
                DrawPrintImage(*info.imageList, r, source_.imageIndex(row, col), ui::taCenter, background);
            return 0;
        }
        const InkColor ink(*canvas_, draw ? source_.cellFontColor(row, col) : QColor(), draw);
        return printText(r, source_.cellText(row, col), info.alignment, info.endEllipsis, measuring);
    }
    const int n = item - int(rows_.size());
    const PrintFooter footer = source_.footer(n, col);
    QFont font = footer.font;
    QColor footerBackground = colored ? footer.color : QColor(Qt::white);
    ui::TAlignment alignment = footer.alignment;
    QString text = FooterPrintText(n, printCol);
    // The font goes on the canvas only after this call, so the text is measured and drawn with
    // whatever the call leaves in it.
    source_.footerParams(n, col, font, footerBackground, alignment, text);
    canvas_->setFont(printFont(font));
    if (draw)
        background = footerBackground;
    paintBackground(r, background, draw);
    return printText(r, text, alignment, footer.endEllipsis, measuring);
}

// The size is taken on the first call, which must come after the QApplication exists; a later
// change of style does not alter it.
QSize checkBoxSize()
{
    // The style's check-box glyph, measured once.
    static const QSize size(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth),
                            QApplication::style()->pixelMetric(QStyle::PM_IndicatorHeight));
    return size;
}

void GridPrintRun::drawCheckBox(const PageRect& r, Qt::CheckState state)
{
    // The glyph's screen size in printer pixels, cut to whole ones: 13 at a scale of 6.25 gives
    // 81. In an inner width of 201 starting at 12 it then lies from 12 + 100 - 40 = 72 to 153.
    const int w = int(checkBoxSize().width() * setup_.scaleX);
    const int h = int(checkBoxSize().height() * setup_.scaleY);
    const PageRect inner{r.left + setup_.cellHMargin, r.top + setup_.cellVMargin,
                         r.right - setup_.cellHMargin, r.bottom - setup_.cellVMargin};
    // A cell narrower than the glyph gets the glyph squeezed into it.
    PageRect box = inner;
    if (inner.width() >= w) {
        box.left = inner.left + inner.width() / 2 - w / 2;
        box.right = box.left + w;
    }
    if (inner.height() >= h) {
        box.top = inner.top + inner.height() / 2 - h / 2;
        box.bottom = box.top + h;
    }
    QStyleOptionButton option;
    option.rect = toQRect(box);
    option.state = QStyle::State_Enabled | (state == Qt::Checked            ? QStyle::State_On
                                            : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                                            : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, canvas_);
}

void GridPrintRun::DrawPrintImage(const ui::ImageList& images, const PageRect& cell, int index,
                                  ui::TAlignment alignment, const QColor& background)
{
    if (!drawing() || !images.validIndex(index))
        return;
    const int w = int(images.Width() * setup_.scaleX);
    const int h = int(images.Height() * setup_.scaleY);
    // A centred picture wider than its cell overhangs both sides equally: 100 wide in a cell from
    // 0 to 60 starts at -20.
    const int x = alignment == ui::taLeftJustify    ? cell.left
                  : alignment == ui::taRightJustify ? cell.right - w
                                                    : (cell.left + cell.right - w) / 2;
    const int y = (cell.top + cell.bottom - h) / 2;
    // The image is first painted over the cell's colour, so its transparent parts come out in that
    // colour and the canvas receives an opaque picture.
    QImage picture(images.Width(), images.Height(), QImage::Format_RGB32);
    picture.fill(background);
    {
        // The inner scope ends this painter before the picture itself is drawn on the canvas.
        QPainter p(&picture);
        p.drawImage(0, 0, images.image(index));
    }
    const QRect target(x, y, w, h);
    const bool spills = !toQRect(cell).contains(target);
    canvas_->save();
    // A picture larger than its cell is cut to it.
    if (spills)
        canvas_->setClipRect(toQRect(cell), canvas_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    canvas_->drawImage(target, picture);
    canvas_->restore();
}

void GridPrintRun::paintBackground(const PageRect& r, const QColor& color, bool draw)
{
    // A white cell is left alone, so lines and neighbours stay intact.
    if (draw && color != QColor(Qt::white))
        canvas_->fillRect(toQRect(r), color);
}

// Insets the cell by its margins and leaves DX and DY at 0, so the 2 x cellVMargin added at the
// end is the margins' share of the row height. When drawing, PrintCellText gives 0 and only that
// share is returned.
int GridPrintRun::printText(const PageRect& r, const QString& text, ui::TAlignment alignment,
                            bool endEllipsis, bool measuring)
{
    const PageRect inner{r.left + setup_.cellHMargin, r.top + setup_.cellVMargin,
                         r.right - setup_.cellHMargin, r.bottom - setup_.cellVMargin};
    PrintTextParams p;
    p.Alignment = alignment;
    p.MultiLine = measuring ? bool(component_.Options & pghRowAutoStretch) : wrapWhenDrawing_;
    p.EndEllipsis = endEllipsis;
    p.CalcRect = measuring || !drawing();
    p.RightToLeftAlignment = look_.rightToLeft;
    p.RightToLeftReading = look_.rightToLeft;
    return PrintCellText(*canvas_, toQRect(inner), text, p) + 2 * setup_.cellVMargin;
}

// Adds one data row to the running totals, so a second call for the same row would count it twice.
// The totals lie in one flat vector, footer row after footer row: with 5 print columns, footer row
// 1 and column 2 use index 7. A missing field value adds nothing to a sum.
void GridPrintRun::AccumulateFooters(int row)
{
    const int columns = int(printColumns_.size());
    for (int n = 0; n < footerRows_; ++n) {
        for (int c = 0; c < columns; ++c) {
            const int col = printColumns_[c];
            const FooterValueType type = source_.footer(n, col).valueType;
            if ((type != FooterValueType::fvtSum && type != FooterValueType::fvtCount) ||
                !source_.footerHasField(n, col))
                continue;
            Currency& sum = footerSums_[std::size_t(n) * columns + c];
            if (type == FooterValueType::fvtCount) {
                sum += currencyOne; // nulls count too
            } else if (const auto value = source_.footerFieldValue(row, n, col)) {
                // Each value is rounded to four decimals before it is added, so the total is kept
                // in whole ten-thousandths and binary fractions do not pile up.
                sum += currencyFromDouble(*value);
            }
        }
    }
}

QString GridPrintRun::FooterPrintText(int footerRow, int printCol) const
{
    const int col = printColumns_[printCol];
    const Currency sum = footerSums_[std::size_t(footerRow) * printColumns_.size() + printCol];
    switch (source_.footer(footerRow, col).valueType) {
    case FooterValueType::fvtSum:
        return source_.footerHasField(footerRow, col) ? source_.footerSumText(footerRow, col, sum)
                                                      : QString();
    case FooterValueType::fvtCount:
        // AccumulateFooters adds currencyOne per row, so three rows make 30000 and print as 3. A
        // count without a field still prints its number, whereas a sum without one prints nothing.
        return QString::number(sum / currencyOne);
    case FooterValueType::fvtText:
        return source_.footerValueText(footerRow, col);
    default:
        return {};
    }
}

// yOffset_ must already stand at the bottom of the column titles: they hang upward from it, and
// the grid's title takes the gridTitleHeight_ above titleRowHeight_. The heights therefore have to
// be known before this is called.
void GridPrintRun::PrintTitleBlock(int first, int last)
{
    if (look_.useMultiTitle)
        printMultiTitles(first, last);
    else
        printSingleTitles(first, last);
    PrintGridTitle(first, last);
}

void GridPrintRun::printSingleTitles(int first, int last)
{
    const bool colored = component_.Options & pghColored;
    const int top = pageArea_.top + yOffset_ - titleRowHeight_;
    const int bottom = pageArea_.top + yOffset_;
    int x = pageArea_.left;
    for (int c = first; c <= last; ++c) {
        const PrintColumn& col = columnInfo_[c];
        const int right = x + bands_.clipWidths[c];
        canvas_->setFont(printFont(col.titleFont));
        canvas_->setBrush(colored ? look_.fixedColor : QColor(Qt::white));
        // Only the painted rectangle goes through mirrored(); x and right stay in unmirrored
        // coordinates, so the next column simply starts at right.
        const PageRect cell = mirrored(PageRect{x, top, right, bottom});
        const InkColor ink(*canvas_, col.titleFontColor, drawing());
        const bool image = look_.titleImages && col.titleImageIndex != -1;
        // A picture replaces the caption, but a horizontal title still prints the empty text,
        // because PrintCellText is what fills the cell's background.
        const QString caption = image ? QString() : col.caption;
        if (col.titleVertical) {
            PaintVerticalText(*canvas_, toQRect(cell), false, setup_.cellHMargin, 2 * setup_.cellVMargin,
                              caption, col.titleAlignment, ui::tlBottom, !drawing());
        } else {
            PrintTextParams p;
            p.FillRect = colored && drawing();
            p.DX = setup_.cellHMargin;
            p.DY = setup_.cellVMargin;
            p.Alignment = col.titleAlignment;
            p.EndEllipsis = col.titleEndEllipsis;
            p.CalcRect = !drawing();
            p.RightToLeftAlignment = p.RightToLeftReading = look_.rightToLeft;
            PrintCellText(*canvas_, toQRect(cell), caption, p);
        }
        if (image)
            DrawPrintImage(*look_.titleImages, cell, col.titleImageIndex, col.titleAlignment,
                           colored ? look_.fixedColor : QColor(Qt::white));
        // Each title gives only its bottom and right edges; the row's left and top follow after
        // the loop, so neighbours do not both add a shared edge.
        AddFrameLine({{cell.left, cell.bottom}, {cell.right, cell.bottom}, {cell.right, cell.top}});
        x = right;
    }
    const PageRect row = mirrored(PageRect{pageArea_.left, top, x, bottom});
    AddFrameLine({{row.left, row.bottom}, {row.left, row.top}, {row.right, row.top}});
    canvas_->setBrush(Qt::NoBrush);
}

// Needs the tree from MeasureMultiTitle with its widths and heights. It walks the band's leaves,
// whose bottoms all lie on y0, and lets PrintParentTitle climb from them to the groups above.
// minTop collects the highest edge reached, for the outer frame.
void GridPrintRun::printMultiTitles(int first, int last)
{
    TitleTree& tree = *titleTree_;
    const int y0 = pageArea_.top + yOffset_;
    int bandRight = pageArea_.left;
    for (int c = first; c <= last; ++c)
        bandRight += bands_.clipWidths[c];
    int x = pageArea_.left;
    int minTop = y0;
    int maxRight = x;
    for (int c = first; c <= last; ++c) {
        const int leaf = tree.leafOf(printColumns_[c]);
        const TitleNode& n = tree.node(leaf);
        const PageRect cell = mirrored(PageRect{x, y0 - n.height, x + n.width, y0});
        AddFrameLine({{cell.left, cell.top}, {cell.left, cell.bottom}, {cell.right, cell.bottom}});
        if (c == last)
            maxRight = cell.right;
        minTop = std::min(minTop, cell.top);
        canvas_->setFont(printFont(columnInfo_[c].titleFont));
        std::optional<InkColor> ink(std::in_place, *canvas_, columnInfo_[c].titleFontColor, drawing());
        const bool image = look_.titleImages && columnInfo_[c].titleImageIndex != -1;
        const QString caption = image ? QString() : n.text;
        if (columnInfo_[c].titleVertical)
            PaintVerticalText(*canvas_, toQRect(cell), false, 0, setup_.cellVMarginSmall + setup_.cellVMargin,
                              caption, ui::taCenter, ui::tlBottom, !drawing());
        else
            printTitleCaption(cell, caption, 0, 0);
        if (image)
            DrawPrintImage(*look_.titleImages, cell, columnInfo_[c].titleImageIndex, ui::taCenter,
                           component_.Options & pghColored ? look_.fixedColor : QColor(Qt::white));
        ink.reset(); // the group captions above are in the grid's title font
        // A group is drawn from its first child. The band's first column starts the climb as well,
        // because its group may have begun in an earlier band.
        if (c == first || tree.isFirstChild(leaf))
            PrintParentTitle(leaf, cell, c == first, bandRight, minTop);
        x = cell.right;
    }
    const PageRect block = mirrored(PageRect{pageArea_.left, minTop, maxRight, y0});
    // Leaves and groups give only their left and bottom edges, so the block's top and right are
    // still open here.
    AddFrameLine({{block.left, block.top}, {block.right, block.top}, {block.right, block.bottom}});
    canvas_->setBrush(Qt::NoBrush);
}

// With a margin of 12, a rectangle from 0 to 300 and 200 hidden on the left, LeftMarg is -188 and
// the text is laid out from -188 to 288. Its centre, 50, is that of the whole group from -200 to
// 300.
void GridPrintRun::printTitleCaption(const PageRect& r, const QString& text, int hiddenLeft, int hiddenRight)
{
    const bool colored = component_.Options & pghColored;
    canvas_->setBrush(colored ? look_.fixedColor : QColor(Qt::white));
    PrintTextParams p;
    p.FillRect = colored && drawing();
    p.DY = setup_.cellVMarginSmall;
    p.Alignment = ui::taCenter;
    p.Layout = ui::tlCenter;
    p.MultiLine = true;
    // Negative margins lay the caption out over the whole group, so it stays
    // centred over it and each band shows its part.
    p.LeftMarg = setup_.cellHMargin - hiddenLeft;
    p.RightMarg = setup_.cellHMargin - hiddenRight;
    p.CalcRect = !drawing();
    p.RightToLeftAlignment = p.RightToLeftReading = look_.rightToLeft;
    PrintCellText(*canvas_, toQRect(r), text, p);
}

// Draws the group above `child` and climbs on toward the root. Only the left and top of `r` are
// read, and the group's bottom is r.top. `r` has to be the child's full extent, not the part cut
// to the band, or the hidden widths of the levels above come out wrong.
void GridPrintRun::PrintParentTitle(int child, const PageRect& r, bool bandStart, int bandRight, int& minTop)
{
    TitleTree& tree = *titleTree_;
    const int parent = tree.node(child).parent;
    if (parent <= TitleTree::root)
        return;
    const TitleNode& p = tree.node(parent);
    const int bottom = r.top;
    const int top = r.top - p.height;
    // The part of the group left of the page area. If widthBefore gives 200 and the child starts
    // at the page's left edge, 200 is hidden; if the child starts 200 further right, nothing is.
    int hiddenLeft = tree.widthBefore(parent, child) - (r.left - pageArea_.left);
    int left, right;
    if (hiddenLeft > 0) {
        // The group began in an earlier band: this band shows its rest.
        left = pageArea_.left;
        right = left + p.width - hiddenLeft;
    } else {
        left = r.left;
        right = left + p.width;
        hiddenLeft = 0;
    }
    int hiddenRight = 0;
    if (right > bandRight) {
        hiddenRight = right - bandRight;
        right = bandRight;
    }
    const PageRect vis = mirrored(PageRect{left, top, right, bottom});
    AddFrameLine({{vis.left, vis.top}, {vis.left, vis.bottom}, {vis.right, vis.bottom}});
    minTop = std::min(minTop, vis.top);
    canvas_->setFont(printFont(look_.titleFont));
    printTitleCaption(vis, p.text, hiddenLeft, hiddenRight);
    // The uncut edges are passed on: with 200 hidden here and a widthBefore of 100 one level up,
    // the next call finds 100 + 200 = 300 hidden.
    if (bandStart || tree.isFirstChild(parent))
        PrintParentTitle(parent, PageRect{left - hiddenLeft, top, right + hiddenRight, bottom}, bandStart,
                         bandRight, minTop);
}

void GridPrintRun::PrintGridTitle(int first, int last)
{
    const QString text = TrimmedStringsText(component_.Title);
    if (text.isEmpty())
        return;
    // Widths to the left of the band, in it and to its right. For columns of 300, 300 and 400 with
    // only the last in this band, before is 600 and inside 400, so the title is laid out over 1000
    // and its centre falls 100 left of the band.
    int before = 0, inside = 0, after = 0;
    for (int c = 0; c < int(bands_.clipWidths.size()); ++c)
        (c < first ? before : c > last ? after : inside) += bands_.clipWidths[c];
    const int y0 = pageArea_.top + yOffset_ - titleRowHeight_;
    const PageRect r = mirrored(PageRect{pageArea_.left, y0 - gridTitleHeight_, pageArea_.left + inside, y0});
    const bool colored = component_.Options & pghColored;
    canvas_->setFont(printFont(look_.titleFont));
    canvas_->setBrush(colored ? look_.fixedColor : QColor(Qt::white));
    PrintTextParams p;
    p.FillRect = colored && drawing();
    p.DY = look_.useMultiTitle ? roundHalfEven(look_.vTitleMargin * setup_.scaleY / 2) : setup_.cellVMargin;
    p.Alignment = ui::taCenter;
    p.MultiLine = true;
    // The title is centred over the whole printed grid; a band prints its slice.
    p.LeftMarg = setup_.cellHMargin - before;
    p.RightMarg = setup_.cellHMargin - after;
    p.CalcRect = !drawing();
    p.RightToLeftAlignment = p.RightToLeftReading = look_.rightToLeft;
    PrintCellText(*canvas_, toQRect(r), text, p);
    AddFrameLine({{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}});
    canvas_->setBrush(Qt::NoBrush);
}

// Measures over the width of all bands together. That width less DX on both sides equals what
// PrintGridTitle lays out with its margins, so lines break at the same places; DY has to agree in
// the two methods as well. The rectangle's height of 0 does not matter, as measuring uses only its
// width.
int GridPrintRun::MeasureGridTitle()
{
    const QString text = TrimmedStringsText(component_.Title);
    if (text.isEmpty())
        return 0;
    int width = 0;
    for (int w : bands_.clipWidths)
        width += w;
    canvas_->setFont(printFont(look_.titleFont));
    PrintTextParams p;
    p.DX = setup_.cellHMargin;
    p.DY = look_.useMultiTitle ? roundHalfEven(look_.vTitleMargin * setup_.scaleY / 2) : setup_.cellVMargin;
    p.Alignment = ui::taCenter;
    p.Layout = ui::tlCenter;
    p.MultiLine = true;
    p.CalcRect = true;
    return PrintCellText(*canvas_, QRect(0, 0, width, 0), text, p);
}

// The row is as high as the tallest one-line title with its margins. When a title height or a
// number of lines is set, that result is replaced, not merely raised.
int GridPrintRun::MeasureTitleRow()
{
    int h = 0;
    QFont tallest = look_.titleFont;
    int tallestHeight = -1;
    for (const PrintColumn& col : columnInfo_) {
        canvas_->setFont(printFont(col.titleFont));
        h = std::max(h, fontHeight(*canvas_) + 2 * setup_.cellVMargin);
        canvas_->setFont(col.titleFont);
        if (fontHeight(*canvas_) > tallestHeight) {
            tallestHeight = fontHeight(*canvas_);
            tallest = col.titleFont;
        }
    }
    if (columnInfo_.empty()) {
        canvas_->setFont(printFont(look_.titleFont));
        h = fontHeight(*canvas_) + 2 * setup_.cellVMargin;
    }
    if (look_.titleHeight != 0 || look_.titleLines != 0) {
        canvas_->setFont(tallest);
        // Two lines of font height 100 without external leading, a margin of 12 and a titleHeight
        // of 5 at scale 6.25 give 200 + 12 + 31 = 243.
        h = look_.titleLines * fontHeight(*canvas_) + fontExternalLeading(*canvas_) + setup_.cellVMargin +
            roundHalfEven(look_.titleHeight * setup_.scaleY);
        if (look_.rowLinesOption)
            h += setup_.cellVMarginSmall;
    }
    return h;
}

// Builds the tree over all source columns, since leaves are looked up by source column, and then
// gives only the printed ones a width, so the others take no room in their groups. bands_ must
// already be split, and the widths must be summed before measuring, because a group's caption
// wraps within its total width.
int GridPrintRun::MeasureMultiTitle()
{
    QStringList captions;
    for (int c = 0; c < source_.columnCount(); ++c)
        captions << source_.column(c).caption;
    titleTree_ = TitleTree::build(captions);
    TitleTree& tree = *titleTree_;
    for (int c = 0; c < source_.columnCount(); ++c)
        tree.node(tree.leafOf(c)).width = 0;
    for (std::size_t i = 0; i < printColumns_.size(); ++i)
        tree.node(tree.leafOf(printColumns_[i])).width = bands_.clipWidths[i];
    tree.sumWidths(TitleTree::root);
    return measureTitleGroup(TitleTree::root);
}

// Returns the height of everything below `node` and stores the height of each child on the way. A
// leaf needing 40 beside a group needing 40 over children of 60 gives g = 100: the leaf is
// stretched to 100 and the group gets 100 - 60 = 40.
int GridPrintRun::measureTitleGroup(int node)
{
    TitleTree& tree = *titleTree_;
    const std::vector<int> kids = tree.node(node).children;
    if (kids.empty())
        return 0;
    std::vector<int> below(kids.size(), 0);
    std::vector<int> totals(kids.size(), 0);
    int g = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const TitleNode& k = tree.node(kids[i]);
        if (i == 0)
            canvas_->setFont(printFont(k.column >= 0 ? source_.column(k.column).titleFont : look_.titleFont));
        else if (k.column >= 0)
            canvas_->setFont(source_.column(k.column).titleFont);
        int own = 0;
        // A column that is not printed has no room to measure in.
        if (k.width > 0 && k.column >= 0 && source_.column(k.column).titleVertical) {
            own = PaintVerticalText(*canvas_, QRect(0, 0, k.width - roundHalfEven(4 * setup_.scaleX), 0),
                                    false, 0, 0, k.text, ui::taLeftJustify, ui::tlBottom, true) +
                  roundHalfEven(4 * setup_.scaleY);
        } else if (k.width > 0) {
            ui::TextFormat format;
            format.wordBreak = true;
            // A blank stands in for an empty caption, so that it still takes the height of a line.
            const QString text = k.text.isEmpty() ? QStringLiteral(" ") : k.text;
            // The 4 screen pixels taken off the width are the side margins of 2 each that
            // printTitleCaption leaves as cellHMargin.
            own = measureTextHeight(*canvas_, k.width - roundHalfEven(4 * setup_.scaleX), text, format) +
                  roundHalfEven(look_.vTitleMargin * setup_.scaleY);
        }
        below[i] = measureTitleGroup(kids[i]);
        totals[i] = std::max(own, 0) + below[i];
        g = std::max(g, totals[i]);
    }
    // All leaves of one group end on the same line.
    for (std::size_t i = 0; i < kids.size(); ++i) {
        TitleNode& k = tree.node(kids[i]);
        k.height = k.children.empty() ? g : g - below[i];
    }
    return g;
}

} // namespace vendrok::grid
