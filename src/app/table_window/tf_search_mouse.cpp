#include "app/table_window/table_grid_view.h"
#include "app/table_window/tf_search.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

namespace vendrok::app {

namespace {

// The room one item of the context menu is taken to need on the screen.
constexpr int kMenuItemHeight = 14;

} // namespace

void TF_Search::Action1Execute()
{
    edit1_->setFocus();
    edit1_->end(false);
}

// The label is a picture of text: a click on it is its own, not the
// background's under it.
bool TF_Search::label4Event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !label4_->rect().contains(mouse->position().toPoint()))
        return false;
    PopupSearchColumnMenu(mouse->globalPosition().toPoint());
    return true;
}

void TF_Search::PopupSearchColumnMenu(const QPoint& globalPos)
{
    exPopupMenu2_->clear();
    for (QAction* source : searchColumnMenu_->actions()) {
        QAction* copy = exPopupMenu2_->addAction(source->text());
        setActionImage(copy, source->data().isValid() ? source->data().toInt() : -1);
        connect(copy, &QAction::triggered, source, &QAction::trigger);
    }
    exPopupMenu2_->popup(globalPos);
}

bool TF_Search::gridMenuEvent(QEvent* event)
{
    const bool menuKey =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu;
    const bool keyboardMenu = event->type() == QEvent::ContextMenu &&
                              static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    if (!menuKey && !keyboardMenu)
        return false;
    DBGridEx1ContextPopup();
    return true;
}

void TF_Search::DBGridEx1ContextPopup()
{
    QWidget* grid = grid_->widget();
    const QRect cell = grid_->currentCellRect();
    QPoint at = grid->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height() + 1));
    const QScreen* screen = grid->screen();
    const int screenBottom = screen ? screen->geometry().bottom() + 1 : at.y();
    if (static_cast<int>(exPopupMenu1_->actions().size()) * kMenuItemHeight > screenBottom - at.y()) {
        // Above the cell, so that the menu leaves it in view.
        at = grid->mapToGlobal(QPoint(cell.left(), cell.top() - 1));
        at.ry() -= exPopupMenu1_->sizeHint().height();
    }
    exPopupMenu1_->popup(at);
}

void TF_Search::mousePressEvent(QMouseEvent* event)
{
    // A press on no control is the window's own.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TF_Search::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton &&
        rect().contains(mapFromGlobal(event->globalPosition().toPoint())))
        Action1Execute();
    QDialog::mouseReleaseEvent(event);
}

} // namespace vendrok::app
