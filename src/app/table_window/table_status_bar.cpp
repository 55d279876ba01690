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
    return QSize(5 * kPanelWidth + kLastPanelWidth, fontMetrics().height() + 6);
}

void TableStatusBar::setPanel(int index, const QString& text, int image)
{
    Panel& panel = panels_[static_cast<std::size_t>(index)];
    if (panel.text == text && panel.image == image)
        return;
    panel.text = text;
    panel.image = image;
    updateAccessibleText();
    update();
}

void TableStatusBar::setPanelVisible(int index, bool visible)
{
    panels_[static_cast<std::size_t>(index)].visible = visible;
    updateAccessibleText();
    update();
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
    for (int i = 0; i < kPanels; ++i) {
        const Panel& panel = panels_[static_cast<std::size_t>(i)];
        const QRect r = layoutRect(i);
        painter.setPen(palette().mid().color());
        painter.drawRect(r.adjusted(0, 0, -2, -1));
        if (!panel.visible)
            continue;
        rects_[static_cast<std::size_t>(i)] = r;
        painter.setPen(palette().windowText().color());
        if (panel.image < 0) {
            painter.drawText(r, Qt::AlignCenter, panel.text);
        } else {
            // The sort panel's picture sits one pixel higher.
            const QPoint at(r.left() + 1, r.top() + (i == 5 ? 1 : 2));
            if (images && images->validIndex(panel.image))
                painter.drawImage(at, images->image(panel.image));
            else
                painter.drawRect(QRect(at, QSize(kImageWidth - 4, kImageWidth - 4)));
            painter.drawText(r.adjusted(kImageWidth + 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             panel.text);
        }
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
