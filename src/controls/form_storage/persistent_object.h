#pragma once

#include <QObject>

namespace vendrok::controls {

// A sub-object a component owns and publishes as a property (a font, size
// limits): form storage keeps its published properties under the holder's
// key, not as a reference to another component.
class PersistentObject : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
};

// A list of like items, each with published properties of its own (stored
// values, grid columns). Form storage keeps the count beside the holder's
// other keys and the items in a sub-section.
class PropertyCollection : public PersistentObject {
    Q_OBJECT

public:
    using PersistentObject::PersistentObject;

    virtual int Count() const = 0;
    virtual QObject* Item(int index) const = 0;
    // A new item at the end.
    virtual QObject* Add() = 0;
    virtual void Clear() = 0;
    // Bracket a series of changes; the collection may defer its notices.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
};

} // namespace vendrok::controls
