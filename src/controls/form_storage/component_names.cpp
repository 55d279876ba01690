/*
 * Finds objects in the Qt parent tree by window and by name, and gives their class names without
 * namespaces.
 */
#include "controls/form_storage/component_names.h"

#include <QObject>
#include <QWidget>

namespace vendrok::controls {

QObject* componentOwner(const QObject* component)
{
    if (!component)
        return nullptr;
    if (auto w = qobject_cast<const QWidget*>(component); w && w->isWindow())
        return nullptr;
    // The nearest window above wins; without one, the topmost parent is the owner. An object with
    // no parent has none.
    for (QObject* p = component->parent(); p; p = p->parent()) {
        if (auto w = qobject_cast<QWidget*>(p); w && w->isWindow())
            return p;
        if (!p->parent())
            return p;
    }
    return nullptr;
}

QObject* findOwnedComponent(const QObject* owner, const QString& name)
{
    if (!owner || name.isEmpty())
        return nullptr;
    // findChildren searches all levels, so with duplicate names the first one in its order is
    // returned.
    for (QObject* child : owner->findChildren<QObject*>()) {
        if (QString::compare(child->objectName(), name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

QString plainClassName(const QObject* object)
{
    const QString full = QString::fromLatin1(object->metaObject()->className());
    return full.mid(full.lastIndexOf(QLatin1Char(':')) + 1);
}

} // namespace vendrok::controls
