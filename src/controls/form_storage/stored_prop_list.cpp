/*
 * Keeps a list of "component.property" texts, each with the component it belongs to, and drops
 * entries when their component is destroyed. Two containers run in parallel: items_ holds the
 * entries and attached_ the component addresses, so every insertion, removal or change of
 * component must touch both. Resolving a list then either finds components by the stored names or
 * renews the names from the attached components.
 */
#include "controls/form_storage/stored_prop_list.h"

#include "controls/form_storage/component_names.h"
#include "controls/form_storage/text_trim.h"

#include <QObject>

namespace vendrok::controls {

QString MakeStoredPropName(const QString& componentName, const QString& propName)
{
    if (componentName.isEmpty() || propName.isEmpty())
        return QString();
    return componentName + QLatin1Char('.') + propName;
}

bool SplitStoredPropName(const QString& item, QString& componentName, QString& propName)
{
    // The first dot separates, so "Edit1.Font.Size" gives "Edit1" and "Font.Size". The output
    // arguments stay untouched when there is no dot, but are already overwritten when false is
    // returned for an empty part.
    const qsizetype dot = item.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    componentName = trimControls(item.left(dot));
    propName = trimControls(item.mid(dot + 1));
    return !componentName.isEmpty() && !propName.isEmpty();
}

TStoredPropList::TStoredPropList() : watcher_(std::make_unique<QObject>()) {}

TStoredPropList::TStoredPropList(const TStoredPropList& other) : TStoredPropList()
{
    *this = other;
}

TStoredPropList& TStoredPropList::operator=(const TStoredPropList& other)
{
    // Clear would otherwise empty the very list being copied.
    if (this == &other)
        return *this;
    Clear();
    // Entries go through Add so that this list connects its own watcher; the source's connections
    // act on the source alone.
    for (const Item& item : other.items_)
        Add(item.text, item.component);
    return *this;
}

TStoredPropList::~TStoredPropList() = default;

QStringList TStoredPropList::Strings() const
{
    QStringList texts;
    for (const Item& item : items_)
        texts << item.text;
    return texts;
}

void TStoredPropList::watch(QObject* component)
{
    if (!component)
        return;
    QObject::connect(component, &QObject::destroyed, watcher_.get(), [this](QObject* gone) {
        // One component may have several entries, so the search runs through the whole list,
        // backwards because Delete shifts the later ones. The address is only compared, never used
        // to reach the dying object.
        for (std::size_t i = items_.size(); i-- > 0;) {
            if (attached_[i] == gone)
                Delete(static_cast<int>(i));
        }
    });
}

void TStoredPropList::Add(const QString& text, QObject* component)
{
    items_.push_back({text, component});
    attached_.push_back(component);
    watch(component);
}

void TStoredPropList::Delete(int index)
{
    items_.erase(items_.begin() + index);
    attached_.erase(attached_.begin() + index);
}

void TStoredPropList::Clear()
{
    items_.clear();
    attached_.clear();
    // Destroying the old watcher cuts all its connections, so components of the removed entries no
    // longer call into this list.
    watcher_ = std::make_unique<QObject>();
}

void TStoredPropList::SetText(int index, const QString& text)
{
    items_[static_cast<std::size_t>(index)].text = text;
}

void TStoredPropList::Attach(int index, QObject* component)
{
    items_[static_cast<std::size_t>(index)].component = component;
    attached_[static_cast<std::size_t>(index)] = component;
    // The former component stays connected, but its destruction matches no address here unless
    // another entry still uses it.
    watch(component);
}

void ResolveStoredProps(const QObject* root, TStoredPropList& items, bool fromRoot)
{
    // Runs from the end so that deleting an entry does not move those still to be visited.
    for (int i = items.Count() - 1; i >= 0; --i) {
        QString componentName;
        QString propName;
        if (!SplitStoredPropName(items[i].text, componentName, propName)) {
            items.Delete(i);
            continue;
        }
        if (fromRoot) {
            if (QObject* component = findOwnedComponent(root, componentName))
                items.Attach(i, component);
            else
                items.Delete(i);
            continue;
        }
        if (!items[i].component)
            items.Delete(i);
        else
            items.SetText(i, MakeStoredPropName(items[i].component->objectName(), propName));
    }
}

} // namespace vendrok::controls
