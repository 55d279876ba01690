#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace vendrok::controls {

class TStoredValues;

// A named value a window keeps in its settings file beside its stored
// properties ("ModeProg"). The value is stored as text, XOR-coded in hex when
// a key text is set, and always comes back as text.
class TStoredValue : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(QString KeyString READ KeyString WRITE setKeyString)

public:
    using TStoredValueEvent = std::function<void(TStoredValue* sender, QVariant& value)>;

    explicit TStoredValue(TStoredValues* collection);

    QString Name() const { return name_; }
    // Fails with StorageError when another item of the collection has that
    // name (letter case ignored).
    void SetName(const QString& name);
    QVariant Value() const { return value_; }
    void setValue(const QVariant& value) { value_ = value; }
    QString KeyString() const { return keyString_; }
    void setKeyString(const QString& key) { keyString_ = key; }

    // Just before the value is written, and just before a value read is kept.
    TStoredValueEvent OnSave;
    TStoredValueEvent OnRestore;

    void Save();
    void Restore();
    void Assign(const TStoredValue& source);

private:
    TStoredValues* collection_;
    QString name_;
    QVariant value_;
    QString keyString_;
};

} // namespace vendrok::controls
