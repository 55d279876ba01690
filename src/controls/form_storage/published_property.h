#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QObject;

namespace vendrok::controls {

// The kinds of published property form storage tells apart; `Unstored` ones
// are listed but neither saved nor loaded.
enum class PropKind {
    Integer,
    Char,
    Enumeration,
    Float,
    String,
    Set,
    Object,
    WChar,
    Variant,
    Int64,
    Unstored
};

// The digits a float is written with depend on its type.
enum class FloatType { Single, Double, Extended };

// What an object property holds, by its declared type.
enum class ObjectKind { StringList, Collection, Component, Nested };

// One published property of an object: its declared name, its kind with the
// kind's type data, and how to read and write it. Values travel as QVariant:
// Integer int, Int64 qlonglong, Char and WChar the character's code (int),
// Enumeration the value (int), Set the members as bits (bit n = element n),
// Float long double, String QString, Variant the variant itself; objects
// QStringList for a string list and QObject* otherwise.
struct PropInfo {
    QString name;
    PropKind kind = PropKind::Unstored;
    FloatType floatType = FloatType::Double;
    ObjectKind objectKind = ObjectKind::Nested;
    // Enumeration: (value, name) from the lowest value to the highest.
    // Set: element names by element number (empty where there is none).
    QList<QPair<int, QString>> enumValues;
    QStringList setElements;

    std::function<QVariant(const QObject*)> read;
    std::function<void(QObject*, const QVariant&)> write;
    // Nested objects that are no QObject of their own (a font): a live stand-in
    // whose properties read and write the holder.
    std::function<std::unique_ptr<QObject>(QObject* holder)> standIn;
};

} // namespace vendrok::controls
