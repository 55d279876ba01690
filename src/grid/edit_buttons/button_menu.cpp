#include "grid/edit_buttons/button_menu.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace vendrok::grid {

namespace {

// Watches the open menu's presses: the menu closes on a press outside it
// and hands the press on to whatever lies under it, unless told not to.
class PressOnButtonGuard final : public QObject {
public:
    PressOnButtonGuard(QMenu& menu, QWidget& button) : QObject(&menu), menu_(menu), button_(&button)
    {
        menu.setAttribute(Qt::WA_NoMouseReplay, false);
        menu.installEventFilter(this);
        connect(&menu, &QMenu::aboutToHide, this, [this] {
            menu_.removeEventFilter(this);
            deleteLater();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &menu_ && event->type() == QEvent::MouseButtonPress && button_) {
            const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
            if (button_->rect().contains(button_->mapFromGlobal(global).toPoint()))
                menu_.setAttribute(Qt::WA_NoMouseReplay, true);
        }
        return false;
    }

private:
    QMenu& menu_;
    QPointer<QWidget> button_;
};

} // namespace

void PopupButtonMenu(QMenu& menu, QWidget& button)
{
    const QPoint corner = button.layoutDirection() == Qt::RightToLeft
                              ? QPoint(button.width() - menu.sizeHint().width(), button.height())
                              : QPoint(0, button.height());
    new PressOnButtonGuard(menu, button);
    menu.popup(button.mapToGlobal(corner));
}

} // namespace vendrok::grid
