/*
 * Holds a form storage's named values and moves them to and from its section text. Saving passes a
 * copy of the value through OnSave, turns it into text, codes that with the item's key and writes
 * it under the item's name; restoring takes the same path backwards and ends with OnRestore. The
 * collection owns its items and finds them by a linear, case-blind name search, on which both
 * duplicate checking and access by name rest.
 */
#include "controls/form_storage/stored_values.h"

#include "controls/form_storage/form_placement.h"
#include "controls/form_storage/property_value_text.h"
#include "controls/form_storage/storage_error.h"
#include "platform/control_text_routines.h"
#include "platform/text_utils.h"

namespace vendrok::controls {

namespace {

QString coded(const QString& key, const QString& text)
{
    if (key.isEmpty())
        return text;
    return QString::fromStdString(platform::XorHexEncode(key.toStdString(), text.toStdString()));
}

QString decoded(const QString& key, const QString& text)
{
    if (key.isEmpty())
        return text;
    return QString::fromStdString(platform::XorHexDecode(key.toStdString(), text.toStdString()));
}

} // namespace

TStoredValue::TStoredValue(TStoredValues* collection) : collection_(collection) {}

void TStoredValue::SetName(const QString& name)
{
    // An empty name skips the check, so several unnamed items can stand side by side, as Add
    // leaves them. Finding this item itself is no clash, which lets a name change only its letter
    // case.
    if (!name.isEmpty() && collection_) {
        const int other = collection_->IndexOf(name);
        if (other >= 0 && collection_->Items(other) != this)
            throw StorageError("String list does not allow duplicates");
    }
    name_ = name;
}

void TStoredValue::Save()
{
    // OnSave works on a copy: what it changes reaches the file but not value_.
    QVariant value = value_;
    if (OnSave)
        OnSave(this, value);
    collection_->Storage()->WriteSectionText(name_, coded(keyString_, variantText(value)));
}

void TStoredValue::Restore()
{
    // The fallback is coded like stored text because the result is decoded either way. With no
    // stored entry the present value thus survives, though as text.
    const QString fallback = coded(keyString_, variantText(value_));
    QVariant value = decoded(keyString_, collection_->Storage()->ReadSectionText(name_, fallback));
    if (OnRestore)
        OnRestore(this, value);
    value_ = value;
}

void TStoredValue::Assign(const TStoredValue& source)
{
    value_ = source.value_;
    // Going through SetName applies the duplicate check here too. The events and the collection
    // stay the target's own.
    SetName(source.name_);
    keyString_ = source.keyString_;
}

TStoredValues::TStoredValues(TFormPlacement* storage) : PropertyCollection(storage), storage_(storage) {}

TStoredValues::~TStoredValues() = default;

TStoredValue* TStoredValues::Add()
{
    items_.push_back(std::make_unique<TStoredValue>(this));
    return items_.back().get();
}

int TStoredValues::IndexOf(const QString& name) const
{
    const std::string wanted = name.toStdString();
    for (int i = 0; i < Count(); ++i) {
        if (platform::equalsIgnoreCase(Items(i)->Name().toStdString(), wanted))
            return i;
    }
    return -1;
}

QVariant TStoredValues::GetStoredValue(const QString& name) const
{
    const int index = IndexOf(name);
    return index < 0 ? QVariant() : Items(index)->Value();
}

void TStoredValues::SetStoredValue(const QString& name, const QVariant& value)
{
    int index = IndexOf(name);
    if (index < 0) {
        // IndexOf has just found no such name, so SetName cannot throw here, and the new item is
        // the last one.
        Add()->SetName(name);
        index = Count() - 1;
    }
    Items(index)->setValue(value);
}

void TStoredValues::SaveStoredValues()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Save();
}

void TStoredValues::RestoreStoredValues()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->Restore();
}

} // namespace vendrok::controls
