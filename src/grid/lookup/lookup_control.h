#pragma once

#include "grid/edit_buttons/lookup_first_row.h"
#include "grid/lookup/key_value.h"
#include "platform/dataset/data_link.h"
#include "platform/dataset/data_source.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace vendrok::platform {
class Clock;
class Field;
} // namespace vendrok::platform

namespace vendrok::grid {

class TDBLookupControlEx;

// The data side: the record whose key fields the control shows and writes.
class TLookupCtrlDataLinkEx : public platform::DataLink {
public:
    explicit TLookupCtrlDataLinkEx(TDBLookupControlEx& control) : control_(control) {}

protected:
    void activeChanged() override;
    void layoutChanged() override;
    void recordChanged(platform::Field* field) override;
    bool focusControl(platform::Field& field) override;

private:
    TDBLookupControlEx& control_;
};

// The list side: the records offered for choice.
class TLookupCtrlListLinkEx : public platform::DataLink {
public:
    explicit TLookupCtrlListLinkEx(TDBLookupControlEx& control) : control_(control) {}

protected:
    void activeChanged() override;
    void layoutChanged() override;
    void dataSetChanged() override;

private:
    TDBLookupControlEx& control_;
};

// A data-aware lookup: binds the key fields of one data set (DataSource,
// DataField) to the key fields of a list data set (ListSource, KeyField) and
// offers the list's records, shown by their ListField columns. Without a data
// source it keeps its choice in KeyValue. A DataField that names one lookup
// field takes the key and list fields from that field's definition.
class TDBLookupControlEx : public QWidget {
    Q_OBJECT
public:
    explicit TDBLookupControlEx(QWidget* parent = nullptr);
    ~TDBLookupControlEx() override;

    platform::DataSource* DataSource() const { return dataLink_.dataSource(); }
    void SetDataSource(platform::DataSource* source);
    const std::string& DataField() const { return dataField_; }
    void SetDataField(const std::string& names);
    platform::DataSource* ListSource() const;
    void SetListSource(platform::DataSource* source);
    std::string KeyField() const;
    void SetKeyField(const std::string& names);
    const std::string& ListField() const { return listField_; }
    void SetListField(const std::string& names);
    int ListFieldIndex() const { return listFieldIndex_; }
    void SetListFieldIndex(int index);
    bool ReadOnly() const { return dataLink_.readOnly(); }
    void SetReadOnly(bool value) { dataLink_.setReadOnly(value); }

    const KeyValue& GetKeyValue() const { return keyValue_; }
    void SetKeyValue(const KeyValue& value);
    TSpecRowEx& SpecRow() { return specRow_; }
    void SetSpecRow(const TSpecRowEx& row) { specRow_.Assign(row); }
    const QString& SearchText() const { return searchText_; }
    bool ListActive() const { return listActive_; }
    platform::Field* ListFieldObject() const { return listFieldObject_; }
    const std::vector<platform::Field*>& ListFields() const { return listFields_; }

    // The clock of the type-ahead pause (shared by all lookup controls).
    static void SetSearchClock(const platform::Clock* clock);

    std::function<void()> OnClick;

    virtual bool CanModify() const;

protected:
    friend class TLookupCtrlDataLinkEx;
    friend class TLookupCtrlListLinkEx;

    virtual int GetBorderSize() const { return 0; }
    virtual int GetSpecRowHeight() const;
    virtual int GetTextHeight() const;
    virtual bool LocateKey();
    virtual void KeyValueChanged();
    virtual void ListLinkDataChanged() {}
    virtual void ProcessSearchKey(QChar key);
    virtual void SelectKeyValue(const KeyValue& value);
    virtual void SpecRowChanged();
    virtual void DataLinkActiveChanged();
    virtual void ListLinkActiveChanged();
    void DataLinkRecordChanged(platform::Field* field);

    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

    platform::DataSet* listDataSet() const { return listLink_.dataSet(); }
    // The current list record's key.
    KeyValue currentListKey() const;
    void clearSearchText() { searchText_.clear(); }

    TLookupCtrlDataLinkEx dataLink_{*this};
    TLookupCtrlListLinkEx listLink_{*this};
    std::vector<platform::Field*> dataFields_;
    std::vector<platform::Field*> listKeyFields_;
    std::vector<platform::Field*> listFields_;
    std::vector<platform::Field*> dataKeyFields_;
    std::string dataKeyFieldNames_;
    std::string keyFieldNames_;
    platform::Field* listFieldObject_ = nullptr;
    bool listActive_ = false;
    bool lookupMode_ = false;
    bool lock_ = false;
    bool focused_ = false;

private:
    void SetLookupMode(bool on);
    void checkNotCircular() const;
    void checkNotLookup() const;
    std::string controlName() const { return objectName().toStdString(); }

    std::string dataField_;
    std::string listField_;
    int listFieldIndex_ = 0;
    KeyValue keyValue_ = KeyValue::null();
    platform::DataSource ownSource_;
    TSpecRowEx specRow_;
    QString searchText_;
};

} // namespace vendrok::grid
