/*
 * Shows a text in a frameless window of its own that takes neither focus nor mouse. ActivateHint
 * keeps the text and wrap width and sizes the window with the same flags paintEvent draws with; if
 * the two differed, lines could break elsewhere than measured and the text be cut.
 */
#include "grid/tooltips/tool_tips_window.h"

#include "platform/ui/color.h"

#include <QFontMetrics>
#include <QPainter>

namespace vendrok::grid {

namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
} // namespace

TToolTipsWindow::TToolTipsWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("CellToolTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The window lies over the cell; taking the mouse would keep moves from the grid below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TToolTipsWindow::ActivateHint(const QPoint& topLeft, const QString& text, const QFont& font,
                                   int maxWidth)
{
    text_ = text;
    maxWidth_ = maxWidth;
    setFont(font);
    const QFontMetrics metrics(font);
    const int flags = kTextFlags | (maxWidth > 0 ? Qt::TextWordWrap : 0);
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, maxWidth > 0 ? maxWidth : 32767, 32767), flags, text);
    const int frame = 1;
    // A text of 50 by 16 gives a window of 58 by 20.
    resize(bounds.width() + 2 * (frame + kTextMargin) + 2, bounds.height() + 2 * frame + kTextMargin);
    move(topLeft);
    show();
    update();
}

void TToolTipsWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ui::toQColor(ui::clInfoBk));
    p.setPen(ui::toQColor(ui::clWindowFrame));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(ui::toQColor(ui::clWindowText));
    p.setFont(font());
    const int flags = kTextFlags | (maxWidth_ > 0 ? Qt::TextWordWrap : 0);
    p.drawText(rect().adjusted(1 + kTextMargin, 1, -1, -1), flags, text_);
}

} // namespace vendrok::grid
