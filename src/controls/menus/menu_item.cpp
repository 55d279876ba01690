/*
 * Maps a menu item's caption, tick, hint and image index onto QAction, so that an ordinary QMenu
 * can show it.
 */
#include "controls/menus/menu_item.h"

#include "platform/ui/hint_text.h"

namespace vendrok::controls {

namespace {

const QString separatorCaption = QStringLiteral("-");

} // namespace

TMenuItem::TMenuItem(const QString& caption, QObject* parent) : QAction(parent)
{
    setCaption(caption);
}

void TMenuItem::setCaption(const QString& caption)
{
    setText(caption);
    // Set in both directions, so a new caption turns a former separator back into an ordinary
    // item.
    setSeparator(caption == separatorCaption);
}

void TMenuItem::SetChecked(bool on)
{
    if (on)
        setCheckable(true);
    setChecked(on);
}

void TMenuItem::setHint(const QString& hint)
{
    setStatusTip(hint);
    setToolTip(ui::shortHint(hint));
}

void TMenuItem::setImageIndex(int index)
{
    if (index == imageIndex_)
        return;
    imageIndex_ = index;
    // QAction knows nothing of the index, so its change signal is emitted here.
    emit changed();
}

int TMenuItem::imageIndexOf(const QAction* item)
{
    const auto* own = qobject_cast<const TMenuItem*>(item);
    return own ? own->ImageIndex() : -1;
}

} // namespace vendrok::controls
