/*
 * Builds the calculator's keys from one fixed table. A kind picks place, colour and caption there,
 * while the tag, kind - 1, picks the character from a string in the same order, so the table and
 * the string must stay in step. The decimal key stands apart: its caption is taken from the
 * program locale when the key is built, its character at each call.
 */
#include "controls/calculator/calc_button.h"

#include "platform/locale_settings.h"

namespace vendrok::controls {

namespace {

struct KeyLook {
    const char* caption; // nullptr: the digit, or the decimal separator
    QRect geometry;
    ui::Color colour;
};

// Kinds 1 to 22.
const KeyLook& lookOf(int kind)
{
    // Keys lie 23 pixels apart, 21 for the key and 2 for the gap. The "+" and "=" keys span two
    // rows: 21 + 2 + 21 = 44.
    static const KeyLook looks[22] = {
        {nullptr, {6, 75, 21, 21}, ui::clBtnText},   {nullptr, {6, 52, 21, 21}, ui::clBtnText},
        {nullptr, {29, 52, 21, 21}, ui::clBtnText},  {nullptr, {52, 52, 21, 21}, ui::clBtnText},
        {nullptr, {6, 29, 21, 21}, ui::clBtnText},   {nullptr, {29, 29, 21, 21}, ui::clBtnText},
        {nullptr, {52, 29, 21, 21}, ui::clBtnText},  {nullptr, {6, 6, 21, 21}, ui::clBtnText},
        {nullptr, {29, 6, 21, 21}, ui::clBtnText},   {nullptr, {52, 6, 21, 21}, ui::clBtnText},
        {"\u00B1", {52, 75, 21, 21}, ui::clBtnText}, {nullptr, {29, 75, 21, 21}, ui::clBtnText},
        {"/", {75, 6, 21, 21}, ui::clPurple},        {"*", {75, 29, 21, 21}, ui::clPurple},
        {"-", {75, 52, 21, 21}, ui::clPurple},       {"+", {75, 75, 21, 44}, ui::clPurple},
        {"sqrt", {98, 6, 31, 21}, ui::clNavy},       {"%", {98, 29, 31, 21}, ui::clNavy},
        {"1/x", {98, 52, 31, 21}, ui::clNavy},       {"=", {98, 75, 31, 44}, ui::clPurple},
        {"<-", {29, 98, 44, 21}, ui::clMaroon},      {"C", {6, 98, 21, 21}, ui::clMaroon},
    };
    // The kind is not checked here and must be 1 to 22.
    return looks[kind - 1];
}

QString decimalSeparator()
{
    return QString::fromStdString(platform::programLocale().decimalSeparator);
}

} // namespace

QString TCalcButton::keyChars()
{
    return QStringLiteral("0123456789_./*-+Q%R=") + QChar(8) + QChar(u'C');
}

TCalcButton::TCalcButton(int kind, QWidget* parent) : TExSpeedButton(parent), kind_(kind)
{
    const KeyLook& look = lookOf(kind);
    setGeometry(look.geometry);
    setFontColor(look.colour);
    setStyle(bsNew);
    // Kinds 1 to 10 are the digits, so kind 8 shows 8 - 1 = 7.
    if (look.caption != nullptr)
        setCaption(QString::fromUtf8(look.caption));
    else if (kind <= 10)
        setCaption(QString::number(kind - 1));
    else
        setCaption(decimalSeparator());
}

QChar TCalcButton::keyChar() const
{
    // The string holds "." at tag 11, which would not match a locale with another separator.
    if (kind_ == 12)
        return decimalSeparator().front();
    return keyChars().at(tag());
}

} // namespace vendrok::controls
