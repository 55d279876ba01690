#pragma once

#include "controls/form_storage/persistent_object.h"
#include "controls/form_storage/stored_value.h"

#include <memory>
#include <vector>

namespace vendrok::controls {

class TFormPlacement;

// The named values of one form storage, in the order they were added.
class TStoredValues : public PropertyCollection {
    Q_OBJECT

public:
    explicit TStoredValues(TFormPlacement* storage);
    ~TStoredValues() override;

    TFormPlacement* Storage() const { return storage_; }

    int Count() const override { return static_cast<int>(items_.size()); }
    TStoredValue* Items(int index) const { return items_[static_cast<std::size_t>(index)].get(); }
    QObject* Item(int index) const override { return Items(index); }
    TStoredValue* Add() override;
    void Clear() override { items_.clear(); }

    // First index whose name equals name ignoring letter case, Cyrillic
    // included; -1 when none.
    int IndexOf(const QString& name) const;
    // The value of the item of that name; an empty (null) variant when none.
    QVariant GetStoredValue(const QString& name) const;
    // Sets the value, adding an item of that name when there is none.
    void SetStoredValue(const QString& name, const QVariant& value);

    virtual void SaveStoredValues();
    virtual void RestoreStoredValues();

private:
    TFormPlacement* storage_;
    std::vector<std::unique_ptr<TStoredValue>> items_;
};

} // namespace vendrok::controls
