#pragma once

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QObject;

namespace vendrok::controls {

// "<component>.<property>": one item of a stored property list; empty when
// either part is empty.
QString MakeStoredPropName(const QString& componentName, const QString& propName);

// Splits an item at its first "."; both parts trimmed. False unless both are
// non-empty.
bool SplitStoredPropName(const QString& item, QString& componentName, QString& propName);

// The stored properties of a window: one text per item, each with the
// component it names attached once resolved. An item whose component is
// destroyed leaves the list at once.
class TStoredPropList {
public:
    struct Item {
        QString text;
        QPointer<QObject> component;
    };

    TStoredPropList();
    TStoredPropList(const TStoredPropList& other);
    TStoredPropList& operator=(const TStoredPropList& other);
    ~TStoredPropList();

    int Count() const { return static_cast<int>(items_.size()); }
    const Item& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
    QStringList Strings() const;

    void Add(const QString& text, QObject* component = nullptr);
    void Delete(int index);
    void Clear();
    void SetText(int index, const QString& text);
    void Attach(int index, QObject* component);

private:
    void watch(QObject* component);

    std::vector<Item> items_;
    // What each item was attached to, to know it once the pointer is cleared.
    std::vector<const QObject*> attached_;
    // Context of the connections to the components' destruction.
    std::unique_ptr<QObject> watcher_;
};

// Binds and cleans a stored property list, from the last item to the first:
// items that do not split are deleted; with fromRoot each item gets the
// component of its name below root (deleted when there is none); without,
// items with no component are deleted and the others renamed after their
// component's current name.
void ResolveStoredProps(const QObject* root, TStoredPropList& items, bool fromRoot);

} // namespace vendrok::controls
