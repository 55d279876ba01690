#pragma once

#include "controls/form_storage/form_placement.h"
#include "controls/form_storage/stored_prop_list.h"
#include "controls/form_storage/stored_values.h"

namespace vendrok::controls {

// Form placement with, in the same section, chosen properties of the
// window's components (StoredProps: "<component>.<property>" items) and named
// values (StoredValues).
//
// A window declares it in its constructor, before its controls:
//     FormStorage1 = new TFormStorage(this);
//     FormStorage1->SetIniFileName(programFolder + "FormINI/F_Param.INI");
//     FormStorage1->setUseRegistry(false);
//     FormStorage1->setOptions({});               // no placement
//     ... controls ...
//     FormStorage1->StoredProps().Add("CAS_Port.Value");
//     FormStorage1->Loaded();                      // hooks show, close, destroy
// Items added after Loaded() carry their component:
//     FormStorage1->StoredProps().Add(MakeStoredPropName(edit->objectName(), "Value"), edit);
class TFormStorage : public TFormPlacement {
    Q_OBJECT
    Q_PROPERTY(vendrok::controls::TStoredValues* StoredValues READ StoredValues)

public:
    explicit TFormStorage(QObject* owner);
    ~TFormStorage() override;

    // Hooks the window and binds the stored properties to its components by name.
    void Loaded() override;

    TStoredPropList& StoredProps() { return storedProps_; }
    void setStoredProps(const TStoredPropList& props) { storedProps_ = props; }
    TStoredValues* StoredValues() const { return storedValues_; }

    // Memory only; the next save writes them. A name not kept gives a null
    // variant; writing one adds it.
    QVariant ReadStoredValue(const QString& name) const;
    void WriteStoredValue(const QString& name, const QVariant& value);

protected:
    void WritePlacementKeys() override;
    void ReadPlacementKeys() override;
    virtual void WriteStoredProperties();
    virtual void ReadStoredProperties();

private:
    TStoredPropList storedProps_;
    TStoredValues* storedValues_;
};

} // namespace vendrok::controls
