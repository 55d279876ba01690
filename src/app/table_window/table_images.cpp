/*
 * Paints the window's small pictures in code and loads them into an image list. fillTableImages
 * walks the indices from 0, drawingOf turns each into a function that paints it, and picture runs
 * that function on a fresh transparent image. The shape helpers set the pen and brush they need,
 * so a drawing can call one first and then paint its own marks over it. Coordinates are pixels of
 * a 16 x 16 square, with y growing downwards.
 */
#include "app/table_window/table_images.h"

#include "platform/ui/image_list.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace vendrok::app {

namespace {

// One more than the highest index in table_image (ShowAllColumns, 23). A picture added after that
// one needs this raised, or the loop stops before it.
constexpr int kCount = 24;

const QColor kOutline(64, 64, 64);
const QColor kFolder(236, 196, 84);
const QColor kFolderDark(176, 132, 40);
const QColor kPaper(255, 255, 255);
const QColor kInk(40, 80, 160);
const QColor kRed(200, 30, 30);
const QColor kGreen(30, 130, 60);

using Drawing = std::function<void(QPainter&)>;

// An empty Drawing is allowed and leaves the image fully transparent.
QImage picture(const Drawing& draw)
{
    QImage image(table_image::Size, table_image::Size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be filled before anything is painted on
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (draw)
        draw(painter);
    return image;
}

// The body is drawn over the lower part of the dark tab. Half coordinates keep a 1-pixel outline
// sharp under antialiasing: a line at 1.5 covers exactly 1 to 2, while one at 1 would blur over
// two pixels.
void folder(QPainter& p, bool open)
{
    p.setPen(QPen(kFolderDark, 1));
    p.setBrush(kFolderDark);
    p.drawRect(QRectF(1.5, 3.5, 6, 2));
    p.setBrush(kFolder);
    if (open) {
        p.drawRect(QRectF(1.5, 4.5, 11, 9));
        p.setBrush(QColor(250, 224, 130));
        // The front flap starts at y 7.5, three pixels below the back's top edge, and leans to the
        // right, so the back stays visible above it.
        p.drawPolygon(QPolygonF{{3.5, 7.5}, {15.5, 7.5}, {12.5, 13.5}, {1.5, 13.5}});
    } else {
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
    }
}

void sheet(QPainter& p, const QColor& lines)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kPaper);
    // The outline cuts off the upper right corner, and the polyline after it draws the fold there.
    p.drawPolygon(QPolygonF{{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}});
    p.drawPolyline(QPolygonF{{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}});
    p.setPen(QPen(lines, 1));
    for (double y : {6.5, 8.5, 10.5, 12.5})
        p.drawLine(QPointF(5.5, y), QPointF(11.5, y));
}

void arrow(QPainter& p, bool up)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // Up puts the tip at y 2 and the shaft from 8 to 13; down puts the tip at 14 and the shaft
    // from 3 to 8. The head's base is at 8 both ways, so head and shaft meet.
    const double tip = up ? 2 : 14;
    const double base = up ? 8 : 8;
    p.drawPolygon(QPolygonF{{8, tip}, {13, base}, {3, base}});
    p.drawRect(QRectF(6, up ? 8 : 3, 4, 5));
}

// Draws a root box with two branches when full, otherwise with one. The boxes come after the
// lines, so the root covers the start of the trunk.
void treeLines(QPainter& p, bool full)
{
    p.setPen(QPen(kOutline, 1));
    p.drawLine(QPointF(3.5, 4), QPointF(3.5, full ? 13.5 : 9.5));
    p.drawLine(QPointF(3.5, 9.5), QPointF(7, 9.5));
    if (full)
        p.drawLine(QPointF(3.5, 13.5), QPointF(7, 13.5));
    p.setBrush(kFolder);
    p.setPen(QPen(kFolderDark, 1));
    p.drawRect(QRectF(1.5, 1.5, 4, 3));
    p.drawRect(QRectF(7.5, 8, 6, 3));
    if (full)
        p.drawRect(QRectF(7.5, 12, 6, 3));
}

void eye(QPainter& p)
{
    QPainterPath shape;
    shape.moveTo(1.5, 8);
    // A quadratic curve passes halfway between its chord and its control point: the upper lid
    // peaks at y 4.75, not 1.5, and the lower one reaches 11.25.
    shape.quadTo(8, 1.5, 14.5, 8);
    shape.quadTo(8, 14.5, 1.5, 8);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kPaper);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
}

void text(QPainter& p, const QString& letters, const QColor& colour, int pixels)
{
    QFont font = p.font();
    // The size is in pixels, not points, so that the letter keeps its proportion to the 16-pixel
    // square at any screen resolution.
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, table_image::Size, table_image::Size), Qt::AlignCenter, letters);
}

// Picture i of the list; an index without a picture is left empty.
Drawing drawingOf(int index)
{
    using namespace table_image;
    switch (index) {
    case Group:
        return [](QPainter& p) { folder(p, false); };
    case PathRow:
        return [](QPainter& p) { folder(p, true); };
    case Element:
        return [](QPainter& p) { sheet(p, QColor(150, 150, 150)); };
    case Marked:
        // Drawn over the element's sheet: a red mark in its lower right.
        return [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            // The disc spans 7.5 to 15.5 both ways, which leaves the upper left of the picture
            // underneath visible.
            p.drawEllipse(QPointF(11.5, 11.5), 4, 4);
            p.setPen(QPen(Qt::white, 1.6));
            p.drawLine(QPointF(11.5, 9), QPointF(11.5, 12));
            p.drawPoint(QPointF(11.5, 14));
        };
    case Subgroups:
        // Drawn over a group's folder: it holds groups of its own.
        return [](QPainter& p) {
            p.setPen(QPen(kOutline, 1));
            p.setBrush(kPaper);
            p.drawRect(QRectF(8.5, 8.5, 6, 6));
            p.drawLine(QPointF(10, 11.5), QPointF(13, 11.5));
            p.drawLine(QPointF(11.5, 10), QPointF(11.5, 13));
        };
    case SortUp:
        return [](QPainter& p) { arrow(p, true); };
    case SortDown:
        return [](QPainter& p) { arrow(p, false); };
    case Hierarchy:
        return [](QPainter& p) { treeLines(p, true); };
    case ShortTree:
        return [](QPainter& p) { treeLines(p, false); };
    case Count:
        return [](QPainter& p) { text(p, QStringLiteral("\u03A3"), kInk, 14); };
    case Sort:
        return [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            // The bars are 4, 7, 10 and 13 pixels wide, at y 2.5, 6, 9.5 and 13.
            for (int i = 0; i < 4; ++i)
                p.drawRect(QRectF(2, 2.5 + 3.5 * i, 4 + 3 * i, 2));
        };
    case Reread:
        return [](QPainter& p) {
            p.setPen(QPen(kGreen, 2));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. This arc starts at the top and runs 270 degrees by way of the left and the
            // bottom, leaving the upper right quarter open for the arrowhead.
            p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawPolygon(QPolygonF{{8, 0.5}, {12, 3}, {8, 5.5}});
        };
    case SearchText:
        return [](QPainter& p) {
            p.setPen(QPen(kOutline, 1.5));
            p.setBrush(QColor(200, 230, 255));
            p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
            p.setPen(QPen(kOutline, 3, Qt::SolidLine, Qt::RoundCap));
            // The handle starts just outside the lens, whose rim crosses the diagonal at about
            // 9.7.
            p.drawLine(QPointF(10, 10), QPointF(14, 14));
        };
    case Table:
        return [](QPainter& p) {
            p.setPen(QPen(kOutline, 1));
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            p.fillRect(QRectF(2, 3, 12, 3), QColor(160, 190, 230));
            for (double y : {6.5, 10.0})
                p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
            p.drawLine(QPointF(6.5, 2.5), QPointF(6.5, 13.5));
        };
    case Tree:
        return [](QPainter& p) {
            p.setPen(QPen(kGreen.darker(), 1));
            p.setBrush(kGreen);
            p.drawEllipse(QPointF(8, 6), 6, 5);
            p.setBrush(QColor(130, 90, 40));
            p.setPen(Qt::NoPen);
            // The crown reaches down to y 11 and the trunk starts at 10, so the overlap leaves no
            // gap between them.
            p.drawRect(QRectF(7, 10, 2, 5));
        };
    case ClearSearch:
        return [](QPainter& p) {
            p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
            p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        };
    case Print:
        return [](QPainter& p) {
            p.setPen(QPen(kOutline, 1));
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(180, 180, 180));
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            p.setBrush(kPaper);
            // Drawn last so that the lower sheet lies over the grey body.
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
        };
    case InfoLine:
        return [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawEllipse(QPointF(8, 8), 7, 7);
            text(p, QStringLiteral("i"), Qt::white, 12);
        };
    case SearchedColumn:
        return [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawPolygon(QPolygonF{{4, 3}, {12, 8}, {4, 13}});
        };
    case Spreadsheet:
        return [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawRoundedRect(QRectF(1, 1, 14, 14), 2, 2);
            text(p, QStringLiteral("X"), Qt::white, 12);
        };
    case HideColumn:
        return [](QPainter& p) {
            eye(p);
            p.setPen(QPen(kRed, 2));
            // The stroke must follow eye(), whose paper fill would otherwise cover its middle.
            p.drawLine(QPointF(2, 14), QPointF(14, 2));
        };
    case ShowColumn:
        return [](QPainter& p) { eye(p); };
    case ShowAllColumns:
        return [](QPainter& p) {
            eye(p);
            p.setPen(QPen(kGreen, 2));
            p.drawLine(QPointF(12.5, 10), QPointF(12.5, 15));
            p.drawLine(QPointF(10, 12.5), QPointF(15, 12.5));
        };
    // Unused indices, such as 5, end here; picture tests for the empty function before calling it.
    default:
        return {};
    }
}

} // namespace

void fillTableImages(ui::ImageList& list)
{
    // Emptied first, so that filling the same list again does not append a second set.
    list.Clear();
    list.setWidth(table_image::Size);
    list.setHeight(table_image::Size);
    // Unused indices are added too: skipping 5 would shift SortUp and all after it one place down
    // from their table_image numbers.
    for (int i = 0; i < kCount; ++i)
        list.Add(picture(drawingOf(i)));
}

} // namespace vendrok::app
