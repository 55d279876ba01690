/*
 * Paints single title and data cells of the grid, with their texts, check boxes, pictures, edit
 * buttons and sort markers. A cell is painted in layers: background and content first, then edit
 * buttons, handler drawing and search highlight, and last the 3D edges and focus frame. Positions
 * are worked out in logical coordinates; UnmirroredDrawing is set up around text, glyphs and
 * handler calls so that they are not drawn back to front in a right-to-left grid. Data cells read
 * their values through the data link's active record, which is moved to the painted row for that
 * time.
 */
#include "grid/paint/grid_cell_paint.h"

#include "grid/button_paint/edit_button_paint.h"
#include "grid/cell_text/paint_cell_text.h"
#include "grid/core/active_record_guard.h"
#include "grid/core/db_grid_ex.h"
#include "grid/edit_buttons/edit_button_style.h"
#include "grid/input/grid_key_input.h"
#include "grid/paint/cell_edges.h"
#include "grid/paint/unmirrored_drawing.h"
#include "platform/ui/image_list.h"
#include "platform/ui/text/clipped_image.h"
#include "platform/ui/text/text_layout.h"

#include <QPainter>

namespace vendrok::grid {

namespace {

const QColor kSelectedTitleColor(64, 64, 64);
const QColor kIncSearchColor(Qt::yellow);
const QColor kIncSearchFontColor(Qt::black);

// Titles and data cells have separate 3D options; frozen data cells use a third one, tested in
// PaintDataCell.
bool isThreeD(const TCustomDBGridEx& grid, bool fixed)
{
    return fixed ? bool(grid.OptionsEx() & dghFixed3D) : bool(grid.OptionsEx() & dghData3D);
}

// Draws a triangle one pixel inside the marker's box. Any marker other than smUpEx points down, so
// the caller must rule out smNoneEx first.
void paintSortMarker(QPainter& painter, int x, int y, TSortMarkerEx marker, const QColor& color)
{
    const int w = kSortMarkerImageWidth;
    const int h = kSortMarkerImageHeight;
    QPolygon tri;
    if (marker == smUpEx)
        tri << QPoint(x + 1, y + h - 2) << QPoint(x + w - 2, y + h - 2) << QPoint(x + w / 2, y + 1);
    else
        tri << QPoint(x + 1, y + 1) << QPoint(x + w - 2, y + 1) << QPoint(x + w / 2, y + h - 2);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(tri);
    painter.restore();
}

// Sized in pixels to fit the marker's height, whatever the title font or screen resolution.
QFont sortMarkerFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(kSortMarkerImageHeight - 1);
    return f;
}

} // namespace

// Paints the typed letters again over the cell's text in the search colours. The mark has to land
// exactly on the letters already drawn, so its place is derived from the cell's alignment and the
// width of the text. The metrics come from the font the painter holds, which must still be the
// cell's.
void DrawIncSearchText(TCustomDBGridEx& grid, QPainter& painter, const QRect& rect, int dx, int dy,
                       const QString& typed, const QString& cellText, ui::TAlignment alignment)
{
    painter.save();
    painter.setPen(kIncSearchFontColor);
    painter.setBrush(kIncSearchColor);
    const QFontMetrics metrics = painter.fontMetrics();
    const int typedWidth = metrics.horizontalAdvance(typed);
    QRect mark = rect;
    UnmirroredDrawing plain(painter, mark, &alignment);
    if (alignment == ui::taLeftJustify) {
        // Left-aligned text starts at the cell's edge, so the mark only needs the offset, the
        // typed width and one pixel more, at most the cell's width.
        mark.setWidth(std::min(mark.width(), dx + typedWidth + 1));
    } else {
        // The cell text's start: its place in the cell less the room its
        // untyped rest takes on the right.
        const QString shown = ui::textOnOneLine(cellText);
        // Width of the part after the typed letters. The minimum keeps the index within the shown
        // text when more was typed than it holds.
        const int rest = metrics.horizontalAdvance(shown.mid(std::min(typed.size(), shown.size())));
        QRect room = mark;
        room.setWidth(std::max(0, mark.width() - rest));
        // Example for right alignment: a cell at x 100, 80 wide, 18 pixels typed and 15 untyped.
        // The room is 65 wide, so the letters start at 100 + 65 - 18 - 3 = 144, and with dx 2 the
        // mark runs from 142 for 20 pixels.
        const int x = alignment == ui::taRightJustify ? room.x() + room.width() - typedWidth - 3
                                                      : room.x() + room.width() / 2 - typedWidth / 2;
        // Only the typed letters: the mark leaves the rest of the text alone.
        mark = QRect(x - dx, mark.y(), dx + typedWidth, mark.height()).intersected(mark);
        // The mark now begins where the letters do, so they are drawn from its left whatever the
        // cell's alignment.
        alignment = ui::taLeftJustify;
    }
    PaintCellText(painter, mark, dx, dy, typed, alignment, ui::tlTop, false, false, 0, 0, grid.mirrored());
    painter.restore();
}

// Draws the column's own button and then its visible extra buttons from left to right, starting
// just after the text. Here cell is the whole cell and text is the part left of the buttons, so
// the caller must have set the buttons' width aside already.
void DrawColumnEditButtons(TCustomDBGridEx& grid, QPainter& painter, TColumnEx& column, const QRect& text,
                           const QRect& cell, ui::Color background)
{
    const bool flat = grid.Flat();
    const int standard = DefaultEditButtonWidth(flat);
    // A button height of 0 means as tall as the cell, and a larger height is cut to the cell.
    const int height =
        std::min(grid.EditButtonHeight() > 0 ? grid.EditButtonHeight() : cell.height(), cell.height());
    const bool enabled = grid.DataLink().active();
    const QColor ground = ui::toQColor(background, grid.palette());
    painter.save();
    painter.setClipRect(cell, Qt::IntersectClip);
    // Below short buttons the column of buttons keeps the cell's colour.
    painter.fillRect(QRect(text.right() + 1, cell.top(), cell.right() - text.right(), cell.height()), ground);
    int x = text.right() + 1;
    // Draws one button and moves x on by its full width. A negative kind has no standard picture:
    // it gets a plain face with the glyph, if there is one, in the middle.
    const auto draw = [&](int width, int kind, const QPixmap* glyph) {
        // A flat button stands one pixel off the text.
        const QRect face(x + (flat ? 1 : 0), cell.top(), width - (flat ? 1 : 0), height);
        QRect r = face;
        UnmirroredDrawing plain(painter, r);
        if (kind >= 0) {
            PaintEditButton(painter, r, background, 0, enabled, false, flat, 0, kind);
        } else {
            painter.fillRect(r, grid.palette().color(QPalette::Button));
            if (glyph && !glyph->isNull())
                painter.drawPixmap(r.center() - QPoint(glyph->width() / 2, glyph->height() / 2), *glyph);
        }
        x += width;
    };
    switch (grid.ShownButtonStyle(column)) {
    case cbsNone:
    case cbsAuto:
        break;
    case cbsEllipsis:
        draw(standard, ebkEllipsis, nullptr);
        break;
    case cbsUpDown:
        draw(standard, ebkUpDown, nullptr);
        break;
    case cbsDropDown:
        draw(standard, ebkDropDown, nullptr);
        break;
    }
    for (int i = 0; i < column.EditButtons().Count(); ++i) {
        const TEditButtonEx& b = column.EditButtons()[i];
        // A flat button loses one pixel to the gap, so an explicit width gets it back: 20 takes 21
        // pixels and still shows a face 20 wide. Width 0 means the standard width.
        if (b.Visible())
            draw(b.Width() > 0 ? b.Width() + (flat ? 1 : 0) : standard, EditButtonPaintKind(b.Style()),
                 &b.Glyph());
    }
    painter.restore();
}

// The rectangle is taken by value, like the alignment and margins, because UnmirroredDrawing is
// given all of them to adapt before the text is drawn.
void WriteCellText(TCustomDBGridEx& grid, QPainter& painter, QRect rect, int dx, int dy, const QString& text,
                   ui::TAlignment alignment, ui::TTextLayout layout, bool wordWrap, bool endEllipsis,
                   int leftMarg, int rightMarg, const SearchHighlight* highlight)
{
    UnmirroredDrawing plain(painter, rect, &alignment, &leftMarg, &rightMarg);
    PaintCellText(painter, rect, dx, dy, text, alignment, layout, wordWrap, endEllipsis, leftMarg, rightMarg,
                  grid.mirrored(), highlight);
}

void DrawCheckBox(QPainter& painter, QRect rect, int state, bool flat, ui::Color color)
{
    UnmirroredDrawing plain(painter, rect);
    PaintEditButton(painter, rect, color, state, true, false, flat, 0, ebkCheckBox);
}

// Centres the box along each axis, or starts it at the cell's edge where the cell is too small.
// The size is constant, so in a small cell the box reaches past the right or bottom. An odd spare
// pixel goes to the right or bottom.
QRect CheckBoxRect(const QRect& cell)
{
    const int x =
        cell.width() < kCheckBoxSize ? cell.left() : cell.left() + (cell.width() - kCheckBoxSize) / 2;
    const int y =
        cell.height() < kCheckBoxSize ? cell.top() : cell.top() + (cell.height() - kCheckBoxSize) / 2;
    return QRect(x, y, kCheckBoxSize, kCheckBoxSize);
}

// Paints one column's title. Under a multi-title only the leaf part below the group captions is
// painted. Room for the sort marker is taken off the text's right before anything is drawn, and a
// pressed look shifts the content but not the background.
void PaintTitleCell(TCustomDBGridEx& grid, QPainter& painter, TColumnEx& column, const QRect& cell,
                    TitleLook look)
{
    if (cell.width() <= 0)
        return;
    TColumnTitleEx& title = column.Title();
    const bool threeD = isThreeD(grid, true);
    const QRect rect = threeD ? cell.adjusted(1, 1, -1, -1) : cell;
    // A 3D cell is already inset by one pixel, so text starts two pixels from the cell's left edge
    // either way. Flat grids raise it by one pixel.
    const int dx = threeD ? 1 : 2;
    const int dy = grid.Flat() ? dx - 1 : dx;

    QRect textRect = rect;
    THeadTreeNode* leaf = grid.UseMultiTitle() ? grid.LeafOf(column.Index()) : nullptr;
    QString text = QString::fromStdString(title.Caption());
    if (leaf) {
        text = QString::fromStdString(leaf->Text);
        // Adds up the heights of the groups above the leaf, leaving out the tree's root: groups of
        // 18 and 20 pixels put the leaf's part 38 pixels below the cell's top.
        int groups = 0;
        for (THeadTreeNode* g = leaf->Host; g && g != &grid.TitleTree(); g = g->Host)
            groups += g->Height;
        textRect.setTop(cell.top() + groups + (threeD ? 1 : 0));
    }
    // A title picture takes the place of the caption.
    const ui::ImageList* images = grid.TitleImages();
    const bool showsImage = images && title.ImageIndex() != -1;
    const int imageWidth = showsImage ? images->Width() : 0;
    if (showsImage)
        text.clear();
    // Taken before the pressed shift below, so the background and edges stay put while the text
    // moves.
    const QRect own(rect.left(), textRect.top(), rect.width(), rect.bottom() - textRect.top() + 1);
    const bool manyLines = grid.UseMultiTitle() || grid.TitleHeight() != 0 || grid.TitleLines() != 0;
    const int shift = look.pressed ? (manyLines ? 2 : 1) : 0;
    textRect.setTop(textRect.top() + shift);

    // The marker and, with several sorted columns, its number take the room
    // the column's own marker width gives them: the same rule the tooltip and
    // the title measurement use, so text never runs under the marker.
    TSortMarkerEx marker = title.SortMarker();
    ui::Font font = title.Font();
    ui::Color titleColor = title.Color();
    // The handler runs twice in one paint: this call settles the title colour and marker, the
    // later one the font. It should therefore give the same answer each time and not count calls.
    if (column.Field() && grid.OnGetBtnParams)
        grid.OnGetBtnParams(column, font, titleColor, marker, look.pressed);
    bool drawMarker = false;
    int numberWidth = 0;
    if (marker != smNoneEx) {
        // The marker itself takes 16 pixels and the rest is for its number, so a marker width of
        // 24 leaves 8. Take a text room of 100 and a picture of 80: 100 - 24 = 76 is too little,
        // so the marker goes and 8 + 2 = 10 stay reserved for the number. With a room of 85 the
        // number goes too.
        int reserved = title.SortIndex() > 0 ? title.SortMarkerWidth() : 16;
        drawMarker = reserved >= 16;
        if (grid.SortMarkedColumnList().size() >= 2 && title.SortIndex() > 0 && reserved >= 16)
            numberWidth = reserved - 16;
        // The picture keeps its room: first the marker goes, then its number.
        if (drawMarker && textRect.width() - reserved < imageWidth) {
            drawMarker = false;
            reserved = numberWidth > 0 ? numberWidth + 2 : 0;
        }
        if (textRect.width() - reserved < imageWidth) {
            reserved = 0;
            numberWidth = 0;
        }
        textRect.setRight(textRect.right() - reserved);
    }

    if (column.Field() && grid.OnGetBtnParams) {
        // The second call may change the font only (its colour among it).
        ui::Color ignoredColor = titleColor;
        TSortMarkerEx ignoredMarker = marker;
        font = title.Font();
        grid.OnGetBtnParams(column, font, ignoredColor, ignoredMarker, look.pressed);
    }
    QColor background = ui::toQColor(titleColor, grid.palette());
    QColor textColor = ui::toQColor(font.color(), grid.palette(), grid.palette().color(QPalette::ButtonText));
    // The highlighted look overrides the handler's colours.
    if (look.highlighted) {
        background = kSelectedTitleColor;
        textColor = Qt::white;
    }
    painter.fillRect(own, background);
    painter.setFont(font.qfont());
    painter.setPen(textColor);
    painter.setBrush(Qt::NoBrush);
    ui::TAlignment alignment = grid.UseMultiTitle() ? ui::taCenter : title.Alignment();
    // There are three ways to draw the caption: vertical text, wrapped text centred in height, or
    // a single line at the top.
    if (title.Orientation() == tohVertical) {
        QRect r = textRect;
        UnmirroredDrawing plain(painter, r, &alignment);
        PaintVerticalText(painter, r, false, dx, dy + 2, text, alignment, ui::tlBottom, false);
    } else if (manyLines) {
        WriteCellText(grid, painter, textRect, dx, dy, text, alignment, ui::tlCenter, true,
                      title.EndEllipsis(), shift, -shift, nullptr);
    } else {
        painter.save();
        // The single line is moved right when pressed, so it is clipped to its unshifted room and
        // cannot run under the marker.
        painter.setClipRect(textRect, Qt::IntersectClip);
        WriteCellText(grid, painter, textRect.translated(shift, 0), dx, dy, text, alignment, ui::tlTop, false,
                      title.EndEllipsis(), 0, 0, nullptr);
        painter.restore();
    }
    if (showsImage) {
        QRect r = textRect;
        ui::TAlignment imageAlignment = grid.UseMultiTitle() ? ui::taCenter : title.Alignment();
        UnmirroredDrawing plain(painter, r, &imageAlignment);
        // The shift's sign is turned in a mirrored grid, where the picture is placed in unmirrored
        // coordinates and the pressed look moves the other way.
        ui::DrawClippedImage(painter, *images, title.ImageIndex(), imageAlignment,
                             plain.active() ? -shift : shift, r);
    }
    // Centred on the leaf part: a group caption above covers the rest.
    const int markerY = (own.top() + own.bottom() + 1 - kSortMarkerImageHeight) / 2 + shift;
    if (drawMarker) {
        // The marker stands left of its number: its right edge falls on the x where the number's
        // rectangle starts below.
        const int x = rect.right() + 1 - kSortMarkerImageWidth - 2 - numberWidth + shift;
        paintSortMarker(painter, x, markerY, marker,
                        look.highlighted ? QColor(Qt::white) : grid.palette().color(QPalette::Dark));
    }
    if (numberWidth > 0) {
        painter.setFont(sortMarkerFont());
        painter.setPen(look.highlighted ? QColor(Qt::white) : textColor);
        QRect r(rect.right() + 1 - numberWidth - 2 + shift, markerY - 1, numberWidth + 2,
                QFontMetrics(painter.font()).height());
        UnmirroredDrawing plain(painter, r);
        painter.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         QString::number(title.SortIndex()));
    }
    // Growing the leaf's part by one pixel on each side gives back the 3D inset, so the edges land
    // on the cell's border.
    if (threeD)
        DrawCellEdges(painter, QRect(own.left() - 1, own.top() - 1, own.width() + 2, own.height() + 2),
                      look.pressed, look.highlighted, true, true, grid.Flat(), background);
}

// Paints one data cell. The look is settled in a fixed order: column defaults, highlight, the
// grid's handler, then the column's own adjustment, and only then are the colours read for
// drawing. rawRow must be below the title rows, since it is turned into a record index.
void PaintDataCell(TCustomDBGridEx& grid, QPainter& painter, TColCellParamsEx& params, int rawCol, int rawRow,
                   const QRect& cell, ui::GridDrawState state)
{
    if (cell.width() <= 0)
        return;
    const int dataCol = grid.RawToDataColumn(rawCol);
    const int dataRow = rawRow - grid.TitleOffset();
    TGridDataLinkEx& link = grid.DataLink();
    TColumnEx* column = dataCol >= 0 && dataCol < grid.Columns().Count() ? &grid.Columns()[dataCol] : nullptr;
    // A cell without a column or record is only filled, with the column's colour if there is one,
    // and no handler is called.
    if (!column || !link.active() || dataRow >= link.recordCount()) {
        painter.fillRect(cell, ui::toQColor(column ? column->Color() : grid.Color(), grid.palette()));
        return;
    }
    // Frozen data cells are fixed ones: raised with their own option.
    const bool frozen = state & ui::GridDrawStateFlag::Fixed;
    const bool threeD = frozen ? bool(grid.OptionsEx() & dghFrozen3D) : isThreeD(grid, false);
    const QRect whole = threeD ? cell.adjusted(1, 1, -1, -1) : cell;
    // Buttons that always show take the right of the cell from its text.
    const int buttonsWidth = column->AlwaysShowEditButton() ? column->EditButtonsWidth() : 0;
    // Limited to the cell's width, so buttons wider than the cell leave an empty text rectangle
    // instead of a negative one. A cell 100 wide with 34 pixels of buttons keeps 66 for text.
    const QRect rect = whole.adjusted(0, 0, -std::min(buttonsWidth, whole.width()), 0);
    const int dx = threeD ? 1 : 2;
    const int dy = grid.Flat() ? dx - 1 : dx;
    bool highlighted = false;
    {
        // Whatever reads the row's values has to stay in this block, where the painted row is the
        // active record. Only the edges and focus frame, which need no field values, come after
        // it.
        ActiveRecordGuard guard(link);
        link.setActiveRecord(dataRow);
        column->FillColCellParams(params);
        params.Col = rawCol;
        params.Row = rawRow;
        highlighted =
            grid.CellIsHighlighted(column->Index(), dataRow, rawCol == grid.col() && rawRow == grid.row());
        // The text starts in the column font's colour, the highlight's over it.
        if (highlighted) {
            state |= ui::GridDrawStateFlag::Selected;
            params.Background = ui::clHighlight;
            params.Font.setColor(ui::clHighlightText);
        }
        params.State = static_cast<int>(state);
        // The handler sees the highlight colours already in place and can replace them. The tests
        // further down use the local state, while the drawing handlers are passed params.State.
        if (grid.OnGetCellParams)
            grid.OnGetCellParams(*column, params.Font, params.Background, params.State);
        column->GetColCellParams(false, params);
        const QColor background = ui::toQColor(params.Background, grid.palette());
        painter.setFont(params.Font.qfont());
        painter.setPen(
            ui::toQColor(params.Font.color(), grid.palette(), grid.palette().color(QPalette::Text)));
        // This brush is read back after the block as the colour for the cell's edges, so a drawing
        // handler that leaves another brush set changes the bottom and right of a flat 3D cell.
        painter.setBrush(background);
        // With default drawing off, every kind of column goes to the default branch, which then
        // draws nothing, not even the background: that is left to the handlers.
        switch (grid.DefaultDrawing() ? column->ColumnKind() : ckPlain) {
        case ckCheckboxes:
            painter.fillRect(rect, background);
            DrawCheckBox(painter, CheckBoxRect(rect), params.CheckboxState, grid.Flat(), params.Background);
            break;
        case ckKeyImageList:
            painter.fillRect(rect, background);
            // An index of -1 (or any not in the list) draws nothing.
            if (column->ImageList() && column->ImageList()->validIndex(params.ImageIndex)) {
                const ui::ImageList& images = *column->ImageList();
                QRect r(rect.left() + (rect.width() - images.Width()) / 2,
                        rect.top() + (rect.height() - images.Height()) / 2, images.Width(), images.Height());
                UnmirroredDrawing plain(painter, r);
                painter.drawImage(r.topLeft(), images.image(params.ImageIndex));
            }
            break;
        default: {
            if (!grid.DefaultDrawing())
                break;
            WriteCellText(grid, painter, rect, dx, dy, QString::fromStdString(params.Text), params.Alignment,
                          ui::tlTop, column->WordWrap() && grid.RowsAllowWrap(), column->EndEllipsis(), 0, 0,
                          params.Highlight);
            break;
        }
        }
        // Drawn even when default drawing is off, and before the handlers, which get only the text
        // part of the cell.
        if (buttonsWidth > 0)
            DrawColumnEditButtons(grid, painter, *column, rect, whole, params.Background);
        // The window's own drawing works in viewport coordinates.
        if (!grid.Columns().IsPersistent() && grid.OnDrawDataCell) {
            QRect r = rect;
            UnmirroredDrawing plain(painter, r);
            grid.OnDrawDataCell(painter, r, column->Field(), params.State);
        }
        if (grid.OnDrawColumnCell) {
            QRect r = rect;
            UnmirroredDrawing plain(painter, r);
            grid.OnDrawColumnCell(painter, r, column->Index(), *column, params.State);
        }
        TGridKeyInput& keys = grid.KeyInput();
        const bool showsSelection = (grid.Options() & dgAlwaysShowSelection) || grid.hasFocus();
        // Only the current, selected cell shows the typed letters, and only once something was
        // typed. It comes after the handlers so that they cannot cover it.
        if (keys.IncSearchActive() && (state & ui::GridDrawStateFlag::Selected) && rawCol == grid.col() &&
            showsSelection && grid.LayoutLock() == 0 && !keys.IncSearchText().empty())
            DrawIncSearchText(grid, painter, rect, dx, dy, QString::fromStdString(keys.IncSearchText()),
                              QString::fromStdString(params.Text), column->Alignment());
    }
    // The edges go on the full cell, around the inset content, and are sunken when the cell is
    // highlighted.
    if (threeD)
        DrawCellEdges(painter, cell, false, highlighted, true, true, grid.Flat(), painter.brush().color());
    // Comes last because the frame inverts the finished pixels. Row-select grids are left out
    // here, since PaintRowSelectFocus frames their whole row.
    if (grid.DefaultDrawing() && (state & ui::GridDrawStateFlag::Focused) &&
        !(grid.Options() & dgRowSelect) && grid.LayoutLock() == 0 &&
        ((grid.Options() & dgAlwaysShowSelection) || grid.hasFocus()))
        DrawFocusFrame(painter, whole);
}

} // namespace vendrok::grid
