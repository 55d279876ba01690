/*
 * Builds a uniform description of an object's published properties, so that the storage code can
 * read and write them without knowing their Qt types. The constructor picks properties by name,
 * describe() sorts each into a PropKind and gives it read and write closures, and Find() looks one
 * up. The closures trade in a few carrier types, such as int for enumerations and long double for
 * floats, and the text conversion relies on exactly those.
 */
#include "controls/form_storage/prop_info_list.h"

#include "controls/form_storage/font_properties.h"
#include "controls/form_storage/persistent_object.h"
#include "controls/form_storage/stock_widget_properties.h"

#include <QFont>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>

#include <algorithm>
#include <bit>

namespace vendrok::controls {

namespace {

void describeEnum(PropInfo& info, const QMetaEnum& e)
{
    if (e.isFlag()) {
        info.kind = PropKind::Set;
        info.setElements.resize(32);
        for (int i = 0; i < e.keyCount(); ++i) {
            const auto bits = static_cast<unsigned>(e.value(i));
            // Only single-bit values become set elements, at the index of their bit: value 4 gives
            // 4 & 3 = 0 and lands at index 2, while a combined value such as 6 gives 6 & 5 = 4 and
            // is left out, as is 0.
            if (bits != 0 && (bits & (bits - 1)) == 0)
                info.setElements[std::countr_zero(bits)] = QString::fromLatin1(e.key(i));
        }
        return;
    }
    info.kind = PropKind::Enumeration;
    for (int i = 0; i < e.keyCount(); ++i)
        info.enumValues.append({e.value(i), QString::fromLatin1(e.key(i))});
    // A stable sort keeps names that share one value in declaration order, so a lookup by value
    // finds the first declared.
    std::stable_sort(info.enumValues.begin(), info.enumValues.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

ObjectKind objectKindOf(const QMetaObject* type)
{
    // PropertyCollection derives from PersistentObject, so it must be tested first, or a
    // collection would count as Nested.
    if (type && type->inherits(&PropertyCollection::staticMetaObject))
        return ObjectKind::Collection;
    if (type && type->inherits(&PersistentObject::staticMetaObject))
        return ObjectKind::Nested;
    return ObjectKind::Component;
}

// The kind and the value conversions of a Qt property, by its declared type.
PropInfo describe(const QMetaProperty& p)
{
    PropInfo info;
    info.name = QString::fromLatin1(p.name());
    const QMetaType type = p.metaType();
    // The closures copy p, since the list outlives the loop variable that describe() is given.
    info.read = [p](const QObject* o) { return p.read(o); };
    info.write = [p](QObject* o, const QVariant& v) { p.write(o, v); };

    if (p.isEnumType()) {
        describeEnum(info, p.enumerator());
        info.read = [p](const QObject* o) { return QVariant(p.read(o).toInt()); };
        return info;
    }
    switch (type.id()) {
    case QMetaType::Bool:
        // A bool is handled as an enumeration of two names, so it is stored as True or False; the
        // write closure turns the number back into a real bool.
        info.kind = PropKind::Enumeration;
        info.enumValues = {{0, QStringLiteral("False")}, {1, QStringLiteral("True")}};
        info.read = [p](const QObject* o) { return QVariant(p.read(o).toBool() ? 1 : 0); };
        info.write = [p](QObject* o, const QVariant& v) { p.write(o, QVariant(v.toInt() != 0)); };
        return info;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::UInt:
        info.kind = PropKind::Integer;
        info.read = [p](const QObject* o) { return QVariant(p.read(o).toInt()); };
        return info;
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        info.kind = PropKind::Int64;
        info.read = [p](const QObject* o) { return QVariant(p.read(o).toLongLong()); };
        return info;
    case QMetaType::Char:
        info.kind = PropKind::Char;
        info.read = [p](const QObject* o) {
            // Going through unsigned char keeps the code in 0 to 255: byte 0xC0 gives 192, where a
            // signed char would give -64.
            return QVariant(int(static_cast<unsigned char>(p.read(o).value<char>())));
        };
        info.write = [p](QObject* o, const QVariant& v) {
            p.write(o, QVariant::fromValue(static_cast<char>(v.toInt())));
        };
        return info;
    case QMetaType::QChar:
        info.kind = PropKind::WChar;
        info.read = [p](const QObject* o) { return QVariant(int(p.read(o).value<QChar>().unicode())); };
        info.write = [p](QObject* o, const QVariant& v) {
            p.write(o, QVariant::fromValue(QChar(v.toInt())));
        };
        return info;
    case QMetaType::Float:
    case QMetaType::Double:
        info.kind = PropKind::Float;
        info.floatType = type.id() == QMetaType::Float ? FloatType::Single : FloatType::Double;
        info.read = [p](const QObject* o) {
            return QVariant::fromValue(static_cast<long double>(p.read(o).toDouble()));
        };
        info.write = [p](QObject* o, const QVariant& v) {
            p.write(o, QVariant(static_cast<double>(v.value<long double>())));
        };
        return info;
    case QMetaType::QString:
        info.kind = PropKind::String;
        return info;
    case QMetaType::QVariant:
        info.kind = PropKind::Variant;
        return info;
    case QMetaType::QStringList:
        info.kind = PropKind::Object;
        info.objectKind = ObjectKind::StringList;
        return info;
    case QMetaType::QFont:
        info.kind = PropKind::Object;
        info.objectKind = ObjectKind::Nested;
        info.standIn = [p](QObject* holder) { return FontProperties::forProperty(holder, p); };
        return info;
    default:
        break;
    }
    // long double has no constant type id to use as a case label, so it is compared here.
    if (type == QMetaType::fromType<long double>()) {
        info.kind = PropKind::Float;
        info.floatType = FloatType::Extended;
        return info;
    }
    if (type.flags() & QMetaType::PointerToQObject) {
        info.kind = PropKind::Object;
        info.objectKind = objectKindOf(type.metaObject());
        info.read = [p](const QObject* o) { return QVariant::fromValue(p.read(o).value<QObject*>()); };
        info.write = [p](QObject* o, const QVariant& v) {
            QVariant typed = v;
            // p.write needs the property's own pointer type: a null reference is built as a null
            // of that type, another one is converted from QObject*.
            if (typed.value<QObject*>() == nullptr)
                typed = QVariant(p.metaType(), nullptr);
            else
                typed.convert(p.metaType());
            p.write(o, typed);
        };
        return info;
    }
    info.kind = PropKind::Unstored;
    return info;
}

bool isPublishedName(const char* name)
{
    return name && *name >= 'A' && *name <= 'Z';
}

} // namespace

TPropInfoList::TPropInfoList(const QObject* object)
{
    if (!object)
        return;
    const QMetaObject* meta = object->metaObject();
    // Walk from the most derived declaration, so that a redeclared name is
    // described by the class that declared it last.
    for (int i = meta->propertyCount() - 1; i >= 0; --i) {
        const QMetaProperty p = meta->property(i);
        if (isPublishedName(p.name()) && !Find(QString::fromLatin1(p.name())))
            items_.push_back(describe(p));
    }
    for (PropInfo& stock : stockWidgetProperties(object)) {
        // A property the object declares itself wins over the stock one of the same name, which
        // keeps names unique when letter case is ignored.
        if (!Find(stock.name))
            items_.push_back(std::move(stock));
    }
    std::stable_sort(items_.begin(), items_.end(), [](const PropInfo& a, const PropInfo& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
}

// The returned pointer leads into items_ and is valid only while this list lives.
const PropInfo* TPropInfoList::Find(const QString& name) const
{
    for (const PropInfo& p : items_) {
        if (QString::compare(p.name, name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

} // namespace vendrok::controls
