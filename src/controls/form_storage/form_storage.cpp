/*
 * Adds chosen component properties and named values to what the base class keeps in its INI
 * section. Saving and loading run in the same order: the base keys, then the properties, then the
 * named values. The properties go through a TPropsStorage built for the one call, whose handlers
 * lead back to ReadValueText(), WriteValueText() and the document from settings().
 */
#include "controls/form_storage/form_storage.h"

#include "controls/form_storage/props_storage.h"
#include "platform/ini_document.h"

namespace vendrok::controls {

TFormStorage::TFormStorage(QObject* owner) : TFormPlacement(owner), storedValues_(new TStoredValues(this)) {}

TFormStorage::~TFormStorage()
{
    // Has to run here and not in the base destructor: by then storedProps_ is gone and virtual
    // calls no longer reach this class's WritePlacementKeys().
    DestroyHook();
}

void TFormStorage::Loaded()
{
    TFormPlacement::Loaded();
    ResolveStoredProps(parent(), storedProps_, true);
}

QVariant TFormStorage::ReadStoredValue(const QString& name) const
{
    return storedValues_->GetStoredValue(name);
}

void TFormStorage::WriteStoredValue(const QString& name, const QVariant& value)
{
    storedValues_->SetStoredValue(name, value);
}

void TFormStorage::WritePlacementKeys()
{
    TFormPlacement::WritePlacementKeys();
    WriteStoredProperties();
    storedValues_->SaveStoredValues();
}

void TFormStorage::ReadPlacementKeys()
{
    TFormPlacement::ReadPlacementKeys();
    // Set before the properties load, so a setter that asks Restored() while its value is applied
    // already gets true.
    setRestored();
    ReadStoredProperties();
    storedValues_->RestoreStoredValues();
}

void TFormStorage::WriteStoredProperties()
{
    TPropsStorage storage;
    storage.Section = IniSection();
    storage.OnWriteString = [this](const QString& section, const QString& key, const QString& value) {
        WriteValueText(section, key, value);
    };
    storage.OnEraseSection = [this](const QString& section) {
        if (platform::IniDocument* file = settings())
            file->eraseSection(section.toStdString());
    };
    storage.SaveStoredProps(parent(), storedProps_);
}

void TFormStorage::ReadStoredProperties()
{
    TPropsStorage storage;
    storage.Section = IniSection();
    storage.OnReadString = [this](const QString& section, const QString& key, const QString& fallback) {
        return ReadValueText(section, key, fallback);
    };
    storage.OnReadSectionKeys = [this](const QString& section) {
        QStringList keys;
        if (const platform::IniDocument* file = settings()) {
            for (const std::string& key : file->keyNames(section.toStdString()))
                keys << QString::fromStdString(key);
        }
        return keys;
    };
    try {
        storage.LoadStoredProps(parent(), storedProps_);
    } catch (...) {
        // Whatever did not load keeps the value it had.
    }
}

} // namespace vendrok::controls
