/*
 * Turns the fonts, borders and data set fields of an export into the cell styles, edge lines,
 * widths and format strings a worksheet takes. The functions hold no state and change nothing they
 * are given, so they can be called in any order. An area's font becomes one patch that also
 * carries its alignment, wrapping and rotation, while a field's display format passes a syntax
 * check before it is handed on. Field kinds without a case of their own get a default width, a
 * size of 0 or an empty format.
 */
#include "app/spreadsheet/excel_export_format.h"

#include "platform/dataset/field.h"

namespace vendrok::app {

namespace {

// Quotes, brackets and escapes of a number format must close, or the
// spreadsheet refuses the format.
bool numberFormatTakes(std::string_view format)
{
    bool quoted = false;
    int brackets = 0;
    // Inside quotes only the closing quote counts, so a bracket there is plain text. An unpaired ]
    // fails at once: 0] takes the depth to -1, while [Red]0 goes to 1 and back to 0.
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == '\\' && ++i >= format.size())
            return false;
        else if (c == '[')
            ++brackets;
        else if (c == ']' && --brackets < 0)
            return false;
    }
    return !quoted && brackets == 0 && !format.empty();
}

} // namespace

HorizontalAlign cellAlignOf(THAlignment alignment)
{
    switch (alignment) {
    case haLeft:
        return HorizontalAlign::Left;
    case haRight:
        return HorizontalAlign::Right;
    case haCenter:
        return HorizontalAlign::Center;
    case haGeneral:
        break;
    }
    return HorizontalAlign::General;
}

StylePatch fontPatch(const TxlFont& font)
{
    StylePatch patch;
    CellFont cellFont;
    cellFont.name = font.Name;
    cellFont.size = font.Size;
    cellFont.color = font.Color;
    // Styles is a set of bits: 5 means fsBold together with fsUnderline.
    cellFont.bold = (font.Styles & TxlFont::fsBold) != 0;
    cellFont.italic = (font.Styles & TxlFont::fsItalic) != 0;
    cellFont.underline = (font.Styles & TxlFont::fsUnderline) != 0;
    cellFont.strikeOut = (font.Styles & TxlFont::fsStrikeOut) != 0;
    patch.font = cellFont;
    patch.rotation = font.Orientation;
    patch.wrap = font.WrapText;
    patch.align = cellAlignOf(font.Alignment);
    return patch;
}

BorderLine borderLineOf(TBorderLineStyle style, TBorderWeight weight)
{
    // bwMedium is a negative number, so weights are compared by name and not by size. The dotted,
    // double and slanted styles ignore the weight.
    const bool heavy = weight == bwMedium || weight == bwThick;
    switch (style) {
    case blNone:
        return BorderLine::None;
    case blDash:
        return heavy ? BorderLine::MediumDashed : BorderLine::Dashed;
    case blDashDot:
        return heavy ? BorderLine::MediumDashDot : BorderLine::DashDot;
    case blDashDotDot:
        return heavy ? BorderLine::MediumDashDotDot : BorderLine::DashDotDot;
    case blDot:
        return BorderLine::Dotted;
    case blDouble:
        return BorderLine::Double;
    case blSlantDashDot:
        return BorderLine::SlantDashDot;
    case blContinuous: // also blLine
        break;
    }
    switch (weight) {
    case bwHairline:
        return BorderLine::Hair;
    case bwThin:
        return BorderLine::Thin;
    case bwMedium:
        return BorderLine::Medium;
    case bwThick:
        return BorderLine::Thick;
    }
    return BorderLine::Thin;
}

int defaultDisplayWidth(const platform::Field& field)
{
    using platform::FieldType;
    switch (field.type()) {
    case FieldType::String:
        return field.size();
    case FieldType::Smallint:
        // Wide enough for the longest value with its sign: -32768 takes 6 characters, and
        // -2147483648 takes the 11 of the next case.
        return 6;
    case FieldType::Integer:
    case FieldType::AutoInc:
        return 11;
    case FieldType::Word:
    case FieldType::Boolean:
        return 5;
    case FieldType::Largeint:
        return 15;
    case FieldType::DateTime:
        return 18;
    default:
        return 10;
    }
}

int dataSizeOf(const platform::Field& field)
{
    using platform::FieldType;
    switch (field.type()) {
    case FieldType::String:
        return field.size() + 1;
    case FieldType::Smallint:
    case FieldType::Word:
    case FieldType::Boolean:
        return 2;
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time:
        return 4;
    case FieldType::Largeint:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::DateTime:
        return 8;
    default:
        return 0;
    }
}

std::string numberFormatOf(const platform::Field& field)
{
    using platform::FieldType;
    const FieldType type = field.type();
    const bool numeric =
        platform::isIntegerType(type) || type == FieldType::Float || type == FieldType::Currency;
    if (!numeric || field.displayFormat().empty())
        return {};
    // The file's number formats use "." and "," as the display formats do,
    // whatever the reader's locale, so the format goes over unchanged.
    if (numberFormatTakes(field.displayFormat()))
        return field.displayFormat();
    // A Float whose format leaves a quote open ends up here with 0.00, an Integer with 0.
    return type == FieldType::Float || type == FieldType::Currency ? "0.00" : "0";
}

} // namespace vendrok::app
