/*
 * Saves and loads properties of components as keys of one section, plus sub-sections for lists and
 * collections. A walk over the stored items sets Instance and Prefix for each, then hands the
 * property to SavePropertyValue() or LoadPropertyValue(); plain kinds turn into text, and nested
 * objects recurse through child storages with a longer prefix or another section. The file itself
 * is reached only through the handlers, which the caller sets before the walk. Saving and loading
 * mirror each other, so a key name has to change in both.
 */
#include "controls/form_storage/props_storage.h"

#include "controls/form_storage/component_names.h"
#include "controls/form_storage/persistent_object.h"
#include "controls/form_storage/prop_info_list.h"
#include "controls/form_storage/property_value_text.h"
#include "controls/form_storage/stored_prop_list.h"
#include "controls/form_storage/text_trim.h"
#include "platform/number_parse.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

#include <algorithm>

namespace vendrok::controls {

namespace {

const QString kNullReference = QStringLiteral("(null)");

int parseCount(const QString& text, int fallback)
{
    return platform::parseInt32(trimControls(text).toStdString()).value_or(fallback);
}

QString subSectionName(const QString& section, const QString& key)
{
    // The two-argument arg() fills both places in one pass, so a %2 inside the section name is
    // left alone. Section Main and key Grid1_Columns give Main.Grid1_Columns.
    return QStringLiteral("%1.%2").arg(section, key);
}

QString itemPrefix(int index)
{
    return QStringLiteral("Item%1_").arg(index);
}

// Root is set only for the length of one walk over a list.
class RootScope {
public:
    // The destructor clears Root even when a save throws. It sets null and not the former value,
    // so walks on one storage must not nest.
    RootScope(QPointer<QObject>& root, QObject* value) : root_(root) { root_ = value; }
    ~RootScope() { root_ = nullptr; }
    RootScope(const RootScope&) = delete;
    RootScope& operator=(const RootScope&) = delete;

private:
    QPointer<QObject>& root_;
};

} // namespace

TPropsStorage::TPropsStorage() = default;
TPropsStorage::~TPropsStorage() = default;

QString TPropsStorage::ReadString(const QString& section, const QString& key, const QString& fallback)
{
    return OnReadString ? OnReadString(section, key, fallback) : QString();
}

void TPropsStorage::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (OnWriteString)
        OnWriteString(section, key, value);
}

void TPropsStorage::EraseSection(const QString& section)
{
    if (OnEraseSection)
        OnEraseSection(section);
}

QString TPropsStorage::GetItemName(const QString& propName) const
{
    return Prefix + propName;
}

std::unique_ptr<TPropsStorage> TPropsStorage::CreateStorage() const
{
    return std::make_unique<TPropsStorage>();
}

std::unique_ptr<TPropsStorage> TPropsStorage::childStorage(QObject* instance, const QString& prefix,
                                                           const QString& section) const
{
    std::unique_ptr<TPropsStorage> child = CreateStorage();
    // The child gets the same handlers, so what it reads and writes goes to the same place at
    // whatever depth.
    child->OnReadString = OnReadString;
    child->OnWriteString = OnWriteString;
    child->OnEraseSection = OnEraseSection;
    child->OnReadSectionKeys = OnReadSectionKeys;
    child->Instance = instance;
    child->Prefix = prefix;
    child->Section = section;
    return child;
}

void TPropsStorage::SaveStoredProps(QObject* root, TStoredPropList& items)
{
    walkStoredProps(root, items, true);
}

void TPropsStorage::LoadStoredProps(QObject* root, TStoredPropList& items)
{
    walkStoredProps(root, items, false);
}

void TPropsStorage::walkStoredProps(QObject* root, TStoredPropList& items, bool save)
{
    // Has to come first, since both loops below need a component in each item.
    ResolveStoredProps(root, items, false);
    // One description per component name (letter case ignored).
    QHash<QString, std::shared_ptr<TPropInfoList>> lookup;
    for (int i = 0; i < items.Count(); ++i) {
        QObject* component = items[i].component;
        const QString key = component->objectName().toLower();
        if (!lookup.contains(key))
            lookup.insert(key, std::make_shared<TPropInfoList>(component));
    }
    RootScope scope(Root, root);
    for (int i = 0; i < items.Count(); ++i) {
        QString componentName;
        QString propName;
        SplitStoredPropName(items[i].text, componentName, propName);
        Instance = items[i].component;
        // Keys start with the component's name: for CAS_Port and its property Value the key is
        // CAS_Port_Value.
        Prefix = Instance->objectName() + QLatin1Char('_');
        const PropInfo* property = lookup.value(Instance->objectName().toLower())->Find(propName);
        if (!property)
            continue;
        if (save)
            SavePropertyValue(*property);
        else
            LoadPropertyValue(*property);
    }
}

void TPropsStorage::saveAllProperties()
{
    const TPropInfoList properties(Instance);
    for (int i = 0; i < properties.Count(); ++i)
        SavePropertyValue(properties.Items(i));
}

void TPropsStorage::loadAllProperties()
{
    const TPropInfoList properties(Instance);
    for (int i = 0; i < properties.Count(); ++i)
        LoadPropertyValue(properties.Items(i));
}

void TPropsStorage::SavePropertyValue(const PropInfo& p)
{
    if (p.kind == PropKind::Unstored)
        return;
    // Lists, collections and nested objects are written inside saveObject() itself; only a
    // component reference returns a text to write here.
    const QString text = p.kind == PropKind::Object ? saveObject(p) : propertyValueText(p, Instance);
    // A text property writes its key even when empty; an object whose rules
    // made no text writes none.
    if (!text.isEmpty() || p.kind == PropKind::String || p.kind == PropKind::WChar)
        WriteString(Section, GetItemName(p.name), trimControls(text));
}

void TPropsStorage::LoadPropertyValue(const PropInfo& p)
{
    if (p.kind == PropKind::Unstored)
        return;
    try {
        // A missing key re-applies the current value. A variant is read even
        // when it holds nothing now: otherwise a value saved from a variant
        // that starts empty could never come back.
        const QString fallback = p.kind == PropKind::Object ? QString() : propertyValueText(p, Instance);
        QString text;
        if (!fallback.isEmpty() || p.kind == PropKind::String || p.kind == PropKind::Object ||
            p.kind == PropKind::WChar || p.kind == PropKind::Variant)
            text = trimControls(ReadString(Section, GetItemName(p.name), fallback));
        if (p.kind == PropKind::Object)
            loadObject(p, text);
        else
            applyPropertyText(p, Instance, text);
    } catch (...) {
        // One property that does not take its text keeps what it had; the
        // others still load.
    }
}

QObject* TPropsStorage::objectOf(const PropInfo& p, std::unique_ptr<QObject>& standIn) const
{
    if (p.standIn) {
        standIn = p.standIn(Instance);
        return standIn.get();
    }
    return p.read ? p.read(Instance).value<QObject*>() : nullptr;
}

QString TPropsStorage::saveObject(const PropInfo& p)
{
    const QString subSection = subSectionName(Section, GetItemName(p.name));
    if (p.objectKind == ObjectKind::StringList) {
        const QStringList lines = p.read(Instance).toStringList();
        // Erased first, or a list cut from three lines to one would leave the old Item1 and Item2
        // behind.
        EraseSection(subSection);
        if (!lines.isEmpty()) {
            WriteString(subSection, QStringLiteral("Count"), QString::number(lines.size()));
            for (int i = 0; i < lines.size(); ++i)
                WriteString(subSection, QStringLiteral("Item%1").arg(i), lines[i]);
        }
        return QString();
    }
    // References are stored as text and not followed, so the recursion stays within nested objects
    // and does not wander into other components.
    if (p.objectKind == ObjectKind::Component)
        return componentReferenceText(p.read(Instance).value<QObject*>());

    std::unique_ptr<QObject> standIn;
    QObject* object = objectOf(p, standIn);
    if (auto* collection = qobject_cast<PropertyCollection*>(object)) {
        EraseSection(subSection);
        WriteString(Section, GetItemName(p.name) + QStringLiteral(".Count"),
                    QString::number(collection->Count()));
        // Each item gets its own prefix in the sub-section, so a property Width of the first item
        // is Item0_Width there.
        for (int i = 0; i < collection->Count(); ++i)
            childStorage(collection->Item(i), itemPrefix(i), subSection)->saveAllProperties();
    }
    // A collection comes through here too, for the properties it has besides its items. The name
    // is appended without a separator: prefix Edit1_ and property Font give keys such as
    // Edit1_FontSize in the same section.
    if (object)
        childStorage(object, Prefix + p.name, Section)->saveAllProperties();
    return QString();
}

void TPropsStorage::loadObject(const PropInfo& p, const QString& text)
{
    const QString subSection = subSectionName(Section, GetItemName(p.name));
    if (p.objectKind == ObjectKind::StringList) {
        int count = parseCount(ReadString(subSection, QStringLiteral("Count"), QStringLiteral("0")), 0);
        count = itemsInFile(subSection, QStringLiteral("Item"), count);
        // With no items in the file the property keeps the lines it has.
        if (count > 0) {
            QStringList lines;
            for (int i = 0; i < count; ++i)
                lines << ReadString(subSection, QStringLiteral("Item%1").arg(i), QString());
            p.write(Instance, lines);
        }
        return;
    }
    if (p.objectKind == ObjectKind::Component) {
        loadComponentReference(p, text);
        return;
    }

    std::unique_ptr<QObject> standIn;
    QObject* object = objectOf(p, standIn);
    if (auto* collection = qobject_cast<PropertyCollection*>(object))
        loadCollection(*collection, GetItemName(p.name), subSection);
    if (object)
        childStorage(object, Prefix + p.name, Section)->loadAllProperties();
}

void TPropsStorage::loadCollection(PropertyCollection& collection, const QString& key,
                                   const QString& subSection)
{
    const int current = collection.Count();
    int count =
        parseCount(ReadString(Section, key + QStringLiteral(".Count"), QString::number(current)), current);
    // A count above the current one is cut to the items found. With 2 items now, a stated 1000 and
    // keys up to Item4_, the result is max(2, 5) = 5; with only Item0_ keys it stays at 2. A
    // smaller count is taken as it is.
    if (count > current)
        count = std::max(current, itemsInFile(subSection, QStringLiteral("Item"), count));
    collection.BeginUpdate();
    try {
        // With an equal count the present items are updated in place, so properties missing from
        // the file keep their values; otherwise the items are made anew.
        const bool rebuild = count != current;
        if (rebuild)
            collection.Clear();
        for (int i = 0; i < count; ++i) {
            QObject* item = rebuild ? collection.Add() : collection.Item(i);
            childStorage(item, itemPrefix(i), subSection)->loadAllProperties();
        }
    } catch (...) {
        // EndUpdate() has to match BeginUpdate() on the error path too; the exception then goes on
        // to LoadPropertyValue(), which drops it.
        collection.EndUpdate();
        throw;
    }
    collection.EndUpdate();
}

QString TPropsStorage::componentReferenceText(const QObject* component) const
{
    if (!component)
        return kNullReference;
    const QObject* owner = componentOwner(component);
    // The bare name is enough when the owner is the walk's root or there is none; loading looks
    // such a name up under Root.
    if (!owner || owner == Root)
        return component->objectName();
    QString ownerName = owner->objectName();
    if (ownerName.isEmpty()) {
        ownerName = plainClassName(owner);
        if (ownerName.startsWith(QLatin1Char('T'), Qt::CaseInsensitive))
            ownerName.remove(0, 1);
    }
    return QStringLiteral("%1.%2").arg(ownerName, component->objectName());
}

void TPropsStorage::loadComponentReference(const PropInfo& p, const QString& text)
{
    // Empty text means that the key is missing, since saving writes "(null)" for no reference; the
    // property keeps what it has.
    if (text.isEmpty())
        return;
    if (QString::compare(text, kNullReference, Qt::CaseInsensitive) == 0) {
        p.write(Instance, QVariant::fromValue<QObject*>(nullptr));
        return;
    }
    // The first dot splits the text: Form2.Edit1 has its dot at 5 and gives owner Form2 and name
    // Edit1. A text without a dot is a name under Root.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString ownerName = dot < 0 ? QString() : trimControls(text.left(dot));
    const QString name = trimControls(dot < 0 ? text : text.mid(dot + 1));
    QObject* owner = nullptr;
    if (ownerName.isEmpty()) {
        owner = Root;
    } else {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (QString::compare(window->objectName(), ownerName, Qt::CaseInsensitive) == 0) {
                owner = window;
                break;
            }
        }
    }
    if (owner)
        p.write(Instance, QVariant::fromValue(findOwnedComponent(owner, name)));
}

// A count read from a file counts only the items the file holds: the highest
// "<itemPrefix><n>" key of the section below the count, plus one.
int TPropsStorage::itemsInFile(const QString& section, const QString& prefix, int count) const
{
    if (count <= 0 || !OnReadSectionKeys)
        return count;
    int held = 0;
    for (const QString& key : OnReadSectionKeys(section)) {
        if (!key.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        qsizetype end = prefix.size();
        // isDigit() also accepts digits of other scripts; the second test keeps to 0 to 9.
        // Item12_Width gives 12, and Item alone gives an empty text, for which toInt() reports
        // failure.
        while (end < key.size() && key[end].isDigit() && key[end].unicode() < 128)
            ++end;
        bool ok = false;
        const int index = key.mid(prefix.size(), end - prefix.size()).toInt(&ok);
        // Keys at or past the stated count are ignored, so the result is at most count. A stated
        // 10 with Item0_ and Item2_ keys gives 3; the gap at 1 is counted.
        if (ok && index < count)
            held = std::max(held, index + 1);
    }
    return held;
}

} // namespace vendrok::controls
