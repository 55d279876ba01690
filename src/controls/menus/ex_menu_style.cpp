/*
 * Passes the sizing and drawing of a TExPopupMenu's items back to that menu, and leaves other
 * requests to the base style. A size request carries no action, so measuring relies on
 * styledItem_, which the menu's initStyleOption() sets beforehand. Drawing finds its action by
 * position instead.
 */
#include "controls/menus/ex_menu_style.h"

#include "controls/menus/ex_popup_menu.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace vendrok::controls {

// The name makes QProxyStyle create a base style of its own; given the application's style object,
// it would take ownership of it.
ExMenuStyle::ExMenuStyle() : QProxyStyle(QApplication::style()->name()) {}

QSize ExMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const
{
    const auto* menu = qobject_cast<const TExPopupMenu*>(widget);
    if (type == CT_MenuItem && menu != nullptr && menu->styledItem_ != nullptr)
        return menu->measureItem(menu->styledItem_);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void ExMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    const auto* menu = qobject_cast<const TExPopupMenu*>(widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || menu == nullptr || item == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QAction* action = menu->actionAt(option->rect.center());
    // Parts of the menu without an item under their centre have nothing for DrawItem() to draw.
    if (action == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    TExPopupMenu::TOwnerDrawState state;
    if (option->state & State_Selected)
        state |= TExPopupMenu::odSelected;
    if (!(option->state & State_Enabled))
        state |= TExPopupMenu::odDisabled | TExPopupMenu::odGrayed;
    if (item->checked)
        state |= TExPopupMenu::odChecked;
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        state |= TExPopupMenu::odDefault;
    // Pen, font or clipping changed while drawing one item must not carry over to the next.
    painter->save();
    const_cast<TExPopupMenu*>(menu)->DrawItem(*painter, action, option->rect, state);
    painter->restore();
}

} // namespace vendrok::controls
