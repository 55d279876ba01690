/*
 * Turns property values into the texts kept in the settings file and back, choosing by PropKind.
 * propertyValueText() and applyPropertyText() are a pair: a change to the format of a kind in one
 * has to be matched in the other. Both go through the read and write closures of PropInfo and rely
 * on the carrier types these use. Variants are saved by way of variantText(), which formats by the
 * type held at the moment.
 */
#include "controls/form_storage/property_value_text.h"

#include "controls/form_storage/storage_error.h"
#include "platform/code_page.h"
#include "platform/extended_float_text.h"
#include "platform/locale_settings.h"
#include "platform/number_parse.h"

#include <QMetaType>
#include <QObject>
#include <QRegularExpression>

namespace vendrok::controls {

namespace {

int floatDigits(FloatType type)
{
    switch (type) {
    case FloatType::Single:
        return 7;
    case FloatType::Double:
        return 15;
    case FloatType::Extended:
        return 18;
    }
    return 15;
}

// Characters are stored as the one Windows-1251 byte they have in the file.
QString byteText(int code)
{
    const char byte = static_cast<char>(code & 0xFF);
    return QString::fromStdString(platform::fromCp1251(std::string_view(&byte, 1)));
}

int firstByte(const QString& text)
{
    const std::string bytes = platform::toCp1251(text.left(1).toStdString());
    return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
}

QString enumName(const PropInfo& p, int value)
{
    // Names that share a value are all accepted on load, but only the first is written. A value
    // without a name gives an empty text, for which SavePropertyValue() writes no key.
    for (const auto& [v, name] : p.enumValues) {
        if (v == value)
            return name;
    }
    return QString();
}

QString setText(const PropInfo& p, unsigned bits)
{
    QStringList names;
    for (int element = 0; element < 32 && element < p.setElements.size(); ++element) {
        // Bits without a name are dropped. With the names fpState, fpPosition and fpActiveControl
        // at 0 to 2, bits 5 has elements 0 and 2 and gives "[fpState,fpActiveControl]"; bits 0
        // gives "[]", which is not empty and so is still written.
        if ((bits >> element) & 1u && !p.setElements[element].isEmpty())
            names << p.setElements[element];
    }
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

unsigned setFromText(const PropInfo& p, const QString& text)
{
    static const QRegularExpression delimiters(QStringLiteral("[ ,\\[\\]]"));
    unsigned bits = 0;
    // Brackets, commas and blanks all split, and empty pieces are skipped, so
    // "[fpState,fpActiveControl]" gives two words and 1 | 4 = 5. A word that matches no element
    // adds nothing, and "[]" gives 0.
    for (const QString& word : text.split(delimiters, Qt::SkipEmptyParts)) {
        for (int element = 0; element < p.setElements.size(); ++element) {
            if (!p.setElements[element].isEmpty() &&
                QString::compare(p.setElements[element], word, Qt::CaseInsensitive) == 0) {
                bits |= 1u << element;
                break;
            }
        }
    }
    return bits;
}

QString floatText(long double value, int digits)
{
    return QString::fromStdString(platform::formatGeneralExtended(value, digits));
}

} // namespace

QString propertyValueText(const PropInfo& p, const QObject* instance)
{
    switch (p.kind) {
    case PropKind::Integer:
        return QString::number(p.read(instance).toInt());
    case PropKind::Int64:
        return QString::number(p.read(instance).toLongLong());
    case PropKind::Char:
    case PropKind::WChar:
        return byteText(p.read(instance).toInt());
    case PropKind::Enumeration:
        return enumName(p, p.read(instance).toInt());
    case PropKind::Float:
        return floatText(p.read(instance).value<long double>(), floatDigits(p.floatType));
    case PropKind::String:
        return p.read(instance).toString();
    case PropKind::Set:
        return setText(p, p.read(instance).toUInt());
    case PropKind::Variant:
        return variantText(p.read(instance));
    // SavePropertyValue() sends object kinds to saveObject() and skips unstored ones, so neither
    // needs a text from here.
    case PropKind::Object:
    case PropKind::Unstored:
        break;
    }
    return QString();
}

void applyPropertyText(const PropInfo& p, QObject* instance, const QString& text)
{
    const std::string utf8 = text.toStdString();
    switch (p.kind) {
    case PropKind::Integer:
        p.write(instance, platform::parseInt32(utf8).value_or(0));
        return;
    case PropKind::Int64:
        p.write(instance, static_cast<qlonglong>(platform::parseInt64(utf8).value_or(0)));
        return;
    case PropKind::Char:
    case PropKind::WChar:
        if (!text.isEmpty())
            p.write(instance, firstByte(text));
        return;
    case PropKind::Enumeration:
        for (const auto& [value, name] : p.enumValues) {
            if (QString::compare(name, text, Qt::CaseInsensitive) == 0) {
                p.write(instance, value);
                return;
            }
        }
        return;
    case PropKind::Float: {
        // Stored with "."; a text in the program's own notation reads too.
        const std::string& separator = platform::programLocale().decimalSeparator;
        // With a decimal separator of ",", the stored "1.5" becomes "1,5" before parsing, and a
        // text already written as "1,5" passes unchanged. A text that fails to parse writes
        // nothing.
        const QString local = QString(text).replace(QLatin1Char('.'), QString::fromStdString(separator));
        if (auto value = platform::parseExtended(local.toStdString(), separator))
            p.write(instance, QVariant::fromValue(*value));
        return;
    }
    case PropKind::String:
        p.write(instance, text);
        return;
    case PropKind::Set:
        p.write(instance, setFromText(p, text));
        return;
    case PropKind::Variant:
        // The type is not stored, so a variant comes back as a string: an int 42 is written as 42
        // and read back as the text "42".
        p.write(instance, QVariant(text));
        return;
    case PropKind::Object:
    case PropKind::Unstored:
        return;
    }
}

QString variantText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QChar:
        return QString(value.toChar());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    // Unsigned types have their own branch, since the top half of the 64-bit range does not fit in
    // qlonglong; 18446744073709551615 would come out as -1.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return QString::fromStdString(platform::formatGeneralExtended(
            value.toDouble(), 15, platform::programLocale().decimalSeparator));
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<long double>())
        return QString::fromStdString(platform::formatGeneralExtended(
            value.value<long double>(), 15, platform::programLocale().decimalSeparator));
    // On a save this error leaves through SavePropertyValue() and ends the walk; on a load
    // LoadPropertyValue() catches it and the property keeps its value.
    throw StorageError(QStringLiteral("Could not convert variant of type (%1) into type (String)")
                           .arg(QString::fromLatin1(value.typeName()))
                           .toStdString());
}

} // namespace vendrok::controls
