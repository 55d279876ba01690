#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;

namespace vendrok::controls {

class PropertyCollection;
struct PropInfo;
class TStoredPropList;

// Turns published properties into INI values and back. The caller binds the
// three handlers to an open settings file; the storage walks the properties
// and reads or writes one text per key:
// - a property's key is Prefix + its declared name, in Section;
// - a nested object (a font) writes one key per property of its own, named
//   after the holder's key with the property's name added;
// - a string list keeps its lines in the sub-section "<Section>.<key>" as
//   Count and Item0, Item1, ...;
// - a collection writes "<key>.Count" in Section and its items' properties in
//   the sub-section "<Section>.<key>" as Item<i>_<property>;
// - a reference to another component is its name, "<owner>.<name>" when it
//   belongs to another window, or "(null)".
class TPropsStorage {
public:
    using ReadHandler =
        std::function<QString(const QString& section, const QString& key, const QString& fallback)>;
    using WriteHandler =
        std::function<void(const QString& section, const QString& key, const QString& value)>;
    using EraseHandler = std::function<void(const QString& section)>;
    // The keys of a section as the file holds them, so that a count read from
    // the file is never believed beyond the items the file has.
    using KeysHandler = std::function<QStringList(const QString& section)>;

    TPropsStorage();
    virtual ~TPropsStorage();

    QObject* Instance = nullptr;
    // The window owning the stored components, set only while SaveStoredProps
    // or LoadStoredProps runs.
    QPointer<QObject> Root;
    QString Prefix;
    QString Section;
    ReadHandler OnReadString;
    WriteHandler OnWriteString;
    EraseHandler OnEraseSection;
    KeysHandler OnReadSectionKeys;

    virtual QString ReadString(const QString& section, const QString& key, const QString& fallback);
    virtual void WriteString(const QString& section, const QString& key, const QString& value);
    virtual void EraseSection(const QString& section);
    virtual QString GetItemName(const QString& propName) const;
    virtual std::unique_ptr<TPropsStorage> CreateStorage() const;

    // Writes or reads every item of the list in Section, Root being root.
    void SaveStoredProps(QObject* root, TStoredPropList& items);
    void LoadStoredProps(QObject* root, TStoredPropList& items);

    // One property of Instance. Saving passes failures on; loading discards a
    // failure of the property and keeps what it had.
    void SavePropertyValue(const PropInfo& property);
    void LoadPropertyValue(const PropInfo& property);

private:
    void walkStoredProps(QObject* root, TStoredPropList& items, bool save);
    std::unique_ptr<TPropsStorage> childStorage(QObject* instance, const QString& prefix,
                                                const QString& section) const;
    void saveAllProperties();
    void loadAllProperties();
    QObject* objectOf(const PropInfo& property, std::unique_ptr<QObject>& standIn) const;
    QString saveObject(const PropInfo& property);
    void loadObject(const PropInfo& property, const QString& text);
    void loadCollection(PropertyCollection& collection, const QString& key, const QString& subSection);
    QString componentReferenceText(const QObject* component) const;
    void loadComponentReference(const PropInfo& property, const QString& text);
    int itemsInFile(const QString& section, const QString& itemPrefix, int count) const;
};

} // namespace vendrok::controls
