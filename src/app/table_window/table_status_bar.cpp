#include "app/table_window/table_status_bar.h"

#include "platform/ui/image_list.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QStyleOption>

namespace vendrok::app {

namespace {

constexpr int kPanelWidth = 90;
constexpr int kLastPanelWidth = 50;
constexpr int kImageWidth = 16;
constexpr int kSortPanel = 5;
// Inside its frame a panel starts 1 pixel right of the frame's left line and
// 2 below the bar's top, and ends as far from the frame's other lines.
constexpr int kInsideLeft = 1;
constexpr int kInsideTop = 2;
// Where a text or an image stands in the panel.
constexpr int kImageLeft = 1;
constexpr int kSortImageRise = 1;
constexpr int kAfterImage = 2;
constexpr int kSortTextLeft = 2;

} // namespace

TableStatusBar::TableStatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setAccessibleName(QStringLiteral("строка состояния"));
}

// The panels are drawn by our own code: what they show is told to screen
// readers as the bar's description, the panels shown in order.
void TableStatusBar::updateAccessibleText()
{
    QStringList shown;
    for (const Panel& panel : panels_)
        if (panel.visible && !panel.text.trimmed().isEmpty())
            shown << panel.text.trimmed();
    setAccessibleDescription(shown.join(QStringLiteral("; ")));
}

QSize TableStatusBar::sizeHint() const
{
    // Room for a line of text, and for an image at the panel's top.
    const int inside = std::max(fontMetrics().height() + 2, kImageWidth + 1);
    return QSize(5 * kPanelWidth + kLastPanelWidth, inside + 2 * kInsideTop);
}

void TableStatusBar::setPanel(int index, const QString& text, int image, int textShift)
{
    Panel& panel = panels_[static_cast<std::size_t>(index)];
    if (panel.text == text && panel.image == image && panel.textShift == textShift)
        return;
    panel.text = text;
    panel.image = image;
    panel.textShift = textShift;
    updateAccessibleText();
    update();
}

void TableStatusBar::setPanelVisible(int index, bool visible)
{
    panels_[static_cast<std::size_t>(index)].visible = visible;
    updateAccessibleText();
    update();
}

int TableStatusBar::panelWidth(int index)
{
    return index == kPanels - 1 ? kLastPanelWidth : kPanelWidth;
}

QRect TableStatusBar::layoutRect(int index) const
{
    const int left = index * kPanelWidth;
    const int width = index == kPanels - 1 ? std::max(kLastPanelWidth, this->width() - left) : kPanelWidth;
    return QRect(left, 0, width, height());
}

int TableStatusBar::panelAt(const QPoint& point) const
{
    for (int i = 1; i < kPanels; ++i) {
        const QRect& r = rects_[static_cast<std::size_t>(i)];
        if (!r.isNull() && point.x() >= r.left() && point.x() <= r.right() + 1 && point.y() >= r.top() &&
            point.y() <= r.bottom() + 1)
            return i;
    }
    return rects_[0].contains(point) ? 0 : -1;
}

void TableStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    for (int i = 0; i < kPanels; ++i) {
        const Panel& panel = panels_[static_cast<std::size_t>(i)];
        const QRect frame = layoutRect(i).adjusted(0, 0, -2, -1);
        painter.setClipping(false);
        painter.setPen(palette().mid().color());
        painter.drawRect(frame);
        if (!panel.visible)
            continue;
        const QRect r(frame.left() + kInsideLeft, kInsideTop, frame.width() - 2 * kInsideLeft,
                      frame.height() - 2 * kInsideTop + 1);
        rects_[static_cast<std::size_t>(i)] = r;
        // What stands out of the panel's inside stays within its frame.
        painter.setClipRect(frame.adjusted(1, 1, 0, 0));
        painter.setPen(palette().windowText().color());
        int textLeft = 0;
        if (panel.image >= 0) {
            const QPoint at(r.left() + kImageLeft, r.top() - (i == kSortPanel ? kSortImageRise : 0));
            if (images && images->validIndex(panel.image))
                painter.drawImage(at, images->image(panel.image));
            else
                painter.drawRect(QRect(at, QSize(kImageWidth - 4, kImageWidth - 4)));
            const int imageWidth = images && images->validIndex(panel.image) ? images->Width() : kImageWidth;
            textLeft = r.left() + imageWidth + kAfterImage + panel.textShift;
        } else if (i == kSortPanel) {
            textLeft = r.left() + kSortTextLeft;
        } else {
            textLeft = r.left() + (panelWidth(i) - metrics.horizontalAdvance(panel.text)) / 2;
        }
        painter.drawText(QPoint(textLeft, r.top() + metrics.ascent()), panel.text);
    }
}

void TableStatusBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    if (onPanelPressed)
        onPanelPressed(panelAt(event->position().toPoint()), event->globalPosition().toPoint());
}

} // namespace vendrok::app
