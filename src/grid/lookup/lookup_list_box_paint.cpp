// Painting of the lookup list box: title row, special row and record rows in
// columns of the list fields.
#include "grid/lookup/field_list_routines.h"
#include "grid/lookup/lookup_list_box.h"
#include "platform/dataset/field.h"
#include "platform/ui/color.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace vendrok::grid {

namespace {

// Separator colour for the title and special rows; the record rows take the palette's Dark
// instead.
const QColor kTitleLine(128, 128, 128);

// Draws one line of text at the top of its cell. The clip is set inside save and restore, so a
// long text is cut at the cell edge and the next cell starts without that clip.
void drawCellText(QPainter& p, const QRect& cell, const QString& text, platform::Alignment alignment,
                  bool rtl)
{
    p.save();
    p.setClipRect(cell);
    int flags = Qt::AlignTop | Qt::TextSingleLine;
    QRect r = cell;
    platform::Alignment a = alignment;
    // Right-to-left layout swaps left and right; centred text needs no change.
    if (rtl && a != platform::Alignment::Center) {
        a = a == platform::Alignment::Left ? platform::Alignment::Right : platform::Alignment::Left;
    }
    switch (a) {
    case platform::Alignment::Left:
        // The text keeps off the column edges: in a cell spanning x 10 to 59, left-aligned text
        // starts at 12 and right-aligned text ends at 56.
        r.setLeft(r.left() + 2);
        flags |= Qt::AlignLeft;
        break;
    case platform::Alignment::Right:
        r.setRight(r.right() - 3);
        flags |= Qt::AlignRight;
        break;
    case platform::Alignment::Center:
        flags |= Qt::AlignHCenter;
        break;
    }
    p.drawText(r, flags, text);
    p.restore();
}

} // namespace

// Paints from the outside in: border, background, title row, special row, then records. Column
// edges are worked out once up front, so the three kinds of row line up.
void TDBLookupListBoxEx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    // The border size counts both sides, so half of it is the offset of the content on one side.
    const int b = GetBorderSize() / 2;
    if (b > 0) {
        p.setPen(pal.color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // From here on coordinates are relative to the inside of the border, which is why the fill
    // below takes 2 * b off the height.
    p.translate(b, b);
    const int cw = clientWidth();
    const int h = GetTextHeight();
    const int digit = QFontMetrics(font()).horizontalAdvance(QLatin1Char('0'));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor background = pal.color(QPalette::Base);
    p.fillRect(QRect(0, 0, cw, height() - 2 * b), background);

    // Column edges: every column but the last is its field's display width.
    std::vector<std::pair<int, int>> columns;
    // With 7-pixel digits, a field of display width 10 gets 10 * 7 + 4 = 74 pixels, and the next
    // column starts at 75, leaving pixel 74 for the separator. Fields that would start past the
    // client width get no column, so loops run over columns and use the same index into
    // listFields_.
    int x = 0;
    for (std::size_t i = 0; i < listFields_.size() && x < cw; ++i) {
        const bool last = i + 1 == listFields_.size();
        const int w = last ? cw - x : listFields_[i]->displayWidth() * digit + 4;
        columns.emplace_back(x, std::min(w, cw - x));
        x += w + 1;
    }
    const auto drawRow = [&](int top, int rowHeight, const QColor& lines, auto&& cellText) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const QRect cell(columns[i].first, top, columns[i].second, rowHeight);
            drawCellText(p, cell, cellText(i), listFields_[i]->alignment(), rtl);
            if (i + 1 < columns.size()) {
                p.setPen(lines);
                p.drawLine(cell.right() + 1, top, cell.right() + 1, top + rowHeight - 1);
            }
        }
    };

    // Running top of the next band; the title and the special row push it down only when they are
    // shown.
    int top = 0;
    if (showTitles_) {
        const int th = TitleHeight();
        p.fillRect(QRect(0, 0, cw, th), pal.color(QPalette::Button));
        p.setPen(pal.color(QPalette::ButtonText));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const QRect cell(columns[i].first, 0, columns[i].second, th);
            // The separator drawn at the end of the previous pass changed the pen, so the caption
            // colour is set again here.
            p.setPen(pal.color(QPalette::ButtonText));
            drawCellText(p, cell, QString::fromStdString(listFields_[i]->displayName()),
                         platform::Alignment::Center, rtl);
            if (i + 1 < columns.size()) {
                p.setPen(kTitleLine);
                p.drawLine(cell.right() + 1, 0, cell.right() + 1, th - 1);
            }
        }
        top += th;
    }
    // A popup list works without the focus, so it shows the focus frame regardless.
    const bool showFocus = focused_ || popup_;
    if (SpecRow().Visible()) {
        const int sh = SpecialRowHeight();
        const bool selected = SpecRow().Selected();
        const QRect row(0, top, cw, sh);
        p.fillRect(row, selected ? pal.color(QPalette::Highlight) : ui::toQColor(SpecRow().Color(), pal));
        p.setFont(SpecRow().Font());
        p.setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        drawRow(top, sh, kTitleLine, [&](std::size_t i) {
            return QString::fromStdString(SpecRow().CellText(static_cast<int>(i)));
        });
        // The special row has its own font; the records below need the control's font back, the
        // one the column widths were measured with.
        p.setFont(font());
        if (selected && showFocus) {
            p.setPen(Qt::DotLine);
            p.drawRect(row.adjusted(0, 0, -1, -1));
        }
        top += sh;
    }

    const QColor lines = pal.color(QPalette::Dark);
    // Reading a row's key and texts means moving the link's active record, so the position is kept
    // here and put back after the loop.
    const int kept = listLink_.activeRecord();
    const bool keyNull = GetKeyValue().isNull() || GetKeyValue().isUnassigned();
    int focusRow = -1;
    for (int r = 0; r < rowCount_; ++r) {
        const QRect row(0, top + r * h, cw, h);
        // Rows past the last record, and every row of an inactive list, are only cleared.
        if (!listActive_ || r >= listLink_.recordCount()) {
            p.fillRect(row, background);
            continue;
        }
        listLink_.setActiveRecord(r);
        // The chosen row is found by comparing keys, not positions. A null key matches no record,
        // and a selected special row rules the records out.
        const bool chosen = !keyNull && !SpecRow().Selected() && VarEquals(currentListKey(), GetKeyValue());
        p.fillRect(row, chosen ? pal.color(QPalette::Highlight) : background);
        p.setPen(chosen        ? pal.color(QPalette::HighlightedText)
                 : isEnabled() ? pal.color(QPalette::Text)
                               : pal.color(QPalette::Disabled, QPalette::Text));
        drawRow(row.top(), h, lines,
                [&](std::size_t i) { return QString::fromStdString(listFields_[i]->text()); });
        if (chosen) {
            focusRow = r;
        }
    }
    listLink_.setActiveRecord(kept);
    // With no chosen record in view, the frame falls on the first row, unless a row is marked or
    // the special row is selected.
    if (showFocus && focusRow < 0 && !rowMarked_ && !SpecRow().Selected() && listActive_) {
        focusRow = 0;
    }
    if (showFocus && focusRow >= 0) {
        p.setPen(QPen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine));
        p.drawRect(QRect(0, top + focusRow * h, cw, h).adjusted(0, 0, -1, -1));
    }
}

} // namespace vendrok::grid
