/*
 * Decides whether a menu draws its own items, and pops it up at a point or for the controls it is
 * attached to. Settings that affect this end in refreshOwnerDraw(), which installs or removes
 * ExMenuStyle through SetOwnerDrawState() and goes on into the sub-menus. Sub-menus follow the
 * style, pictures and cursor of the outermost menu, found by root(). Items are also added to the
 * attached controls, which is what makes their short cuts work there.
 */
#include "controls/menus/ex_popup_menu.h"

#include "controls/menus/ex_menu_style.h"
#include "platform/ui/error_reporter.h"
#include "platform/ui/image_list.h"

#include <QActionEvent>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace vendrok::controls {

TExPopupMenu::TExPopupMenu(QWidget* parent) : QMenu(parent)
{
    connect(this, &QMenu::aboutToShow, this, [this] {
        ui::guarded([this] {
            emit OnPopup();
            // Comes after OnPopup so that items or pictures changed by a handler count before the
            // menu shows.
            refreshOwnerDraw();
        });
    });
    connect(this, &QMenu::hovered, this, [this](QAction* item) {
        const int shape = root()->cursor_;
        if (shape != Qt::ArrowCursor && item != nullptr && !item->isSeparator())
            setCursor(static_cast<Qt::CursorShape>(shape));
        else
            unsetCursor();
    });
}

TExPopupMenu::~TExPopupMenu()
{
    // Back to the application's style before ours goes.
    setStyle(nullptr);
}

// ---- settings

const TExPopupMenu* TExPopupMenu::root() const
{
    const TExPopupMenu* menu = this;
    // Climbs through parents, so a sub-menu must be created with its menu as parent, as
    // AddSubMenu() does.
    while (auto* parent = qobject_cast<const TExPopupMenu*>(menu->parent()))
        menu = parent;
    return menu;
}

void TExPopupMenu::setLeftMargin(int width)
{
    leftMargin_ = std::max(0, width);
    refreshOwnerDraw();
}

void TExPopupMenu::setMinTextOffset(int width)
{
    minTextOffset_ = std::max(0, width);
    refreshOwnerDraw();
}

void TExPopupMenu::setMenuStyle(TExMenuStyle style)
{
    style_ = style;
    refreshOwnerDraw();
}

void TExPopupMenu::setShowCheckMarks(bool on)
{
    showCheckMarks_ = on;
    refreshOwnerDraw();
}

void TExPopupMenu::setImages(ui::ImageList* images)
{
    // Otherwise the former list would go on refreshing this menu.
    if (images_)
        disconnect(images_, nullptr, this, nullptr);
    images_ = images;
    if (images_) {
        connect(images_, &ui::ImageList::OnChange, this, [this] { refreshOwnerDraw(); });
        // Qt clears QPointers before it emits destroyed(), so the refresh already sees images_ as
        // null and can return to standard drawing.
        connect(images_, &QObject::destroyed, this, [this] { refreshOwnerDraw(); });
    }
    refreshOwnerDraw();
}

bool TExPopupMenu::IsOwnerDrawMenu() const
{
    const TExPopupMenu* top = root();
    // An empty image list does not count as having pictures.
    return top->style_ != msStandard || (top->images_ && top->images_->Count() > 0);
}

bool TExPopupMenu::buttonStyle() const
{
    const TExMenuStyle s = root()->style_;
    return s == msBtnLowered || s == msBtnRaised;
}

void TExPopupMenu::refreshOwnerDraw()
{
    SetOwnerDrawState(IsOwnerDrawMenu());
    for (QAction* item : actions())
        if (auto* sub = qobject_cast<TExPopupMenu*>(item->menu()))
            sub->refreshOwnerDraw();
}

void TExPopupMenu::SetOwnerDrawState(bool on)
{
    if (on == ownerDraw_)
        return;
    ownerDraw_ = on;
    if (on) {
        ownStyle_ = std::make_unique<ExMenuStyle>();
        setStyle(ownStyle_.get());
    } else {
        // A widget does not own its style, so it has to let go of ours before the object is
        // deleted.
        setStyle(nullptr);
        ownStyle_.reset();
    }
}

// ---- items

TMenuItem* TExPopupMenu::AddItem(const QString& caption, int imageIndex)
{
    auto* item = new TMenuItem(caption, this);
    item->setImageIndex(imageIndex);
    addAction(item);
    return item;
}

TExPopupMenu* TExPopupMenu::AddSubMenu(const QString& caption, int imageIndex)
{
    auto* sub = new TExPopupMenu(this);
    sub->setTitle(caption);
    auto* item = new TMenuItem(caption, this);
    item->setImageIndex(imageIndex);
    item->setMenu(sub);
    addAction(item);
    // Applies the outermost menu's drawing mode at once, without waiting for the next change of a
    // setting.
    sub->refreshOwnerDraw();
    return sub;
}

// ---- popping up

void TExPopupMenu::Popup(int x, int y)
{
    popupPoint_ = QPoint(x, y);
    // Has to precede sizeHint(), because the width depends on whether the menu measures its items
    // itself.
    refreshOwnerDraw();
    QPoint at(x, y);
    const int width = sizeHint().width();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    TPopupAlignment align = alignment_;
    // Right-to-left layouts swap left and right. With x at 300 and a width of 120, paRight puts
    // the left edge at 180 and paCenter at 240.
    if (rightToLeft && align != paCenter)
        align = align == paLeft ? paRight : paLeft;
    if (align == paRight)
        at.rx() -= width;
    else if (align == paCenter)
        at.rx() -= width / 2;
    popup(at);
}

void TExPopupMenu::AttachTo(QWidget* control)
{
    // Attaching a control twice would connect it twice and pop the menu up twice for one click.
    if (control == nullptr || attached_.contains(control))
        return;
    attached_.append(control);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint& pos) {
        if (!autoPopup_)
            return;
        setPopupComponent(control);
        const QPoint at = control->mapToGlobal(pos);
        Popup(at.x(), at.y());
    });
    // Covers the items present now; actionEvent() passes on those added or removed later.
    for (QAction* item : actions()) {
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        control->addAction(item);
    }
}

void TExPopupMenu::actionEvent(QActionEvent* e)
{
    QMenu::actionEvent(e);
    if (e->type() == QEvent::ActionAdded) {
        // A control that has been destroyed leaves a null QPointer in the list, hence the test.
        for (const QPointer<QWidget>& control : attached_)
            if (control) {
                e->action()->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                control->addAction(e->action());
            }
    } else if (e->type() == QEvent::ActionRemoved) {
        for (const QPointer<QWidget>& control : attached_)
            if (control)
                control->removeAction(e->action());
    }
}

void TExPopupMenu::mouseMoveEvent(QMouseEvent* e)
{
    QMenu::mouseMoveEvent(e);
    // The hovered handler sets the cursor for items, so it is reset here once the mouse is over
    // none.
    if (activeAction() == nullptr)
        unsetCursor();
}

void TExPopupMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    // Recorded before the size is asked for, so that ExMenuStyle measures this item and not the
    // previous one.
    styledItem_ = action;
    QMenu::initStyleOption(option, action);
}

} // namespace vendrok::controls
