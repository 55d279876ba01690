/*
 * Builds the property tables through which a footer cell, an edit button and the lookup list's
 * first row are stored as text and read back. Each entry pairs a writer, which gives no text when
 * there is nothing to store, with a reader that converts a parsed value and hands it to the
 * object's setter. Key values and glyphs need converters of their own, and these stand ahead of
 * the tables that use them. Each table is built on the first call of its function and shared from
 * then on.
 */
#include "grid/columns/column_parts_stream.h"

#include "grid/edit_buttons/edit_buttons_ex.h"
#include "grid/edit_buttons/lookup_first_row.h"
#include "grid/footers/column_footer_ex.h"

#include <QImage>
#include <QMenu>

namespace vendrok::grid::stream {

namespace {

constexpr const char* kFooterValueTypes[] = {"fvtNon",   "fvtSum",        "fvtAvg",
                                             "fvtCount", "fvtFieldValue", "fvtStaticText"};
constexpr const char* kEditButtonStyles[] = {"ebsDropDownEx", "ebsEllipsisEx", "ebsGlyphEx",
                                             "ebsUpDownEx",   "ebsPlusEx",     "ebsMinusEx"};
constexpr int kMaxGlyphSide = 256;

// Appends the low 16 bits of the value, low byte first, whatever the machine's byte order: 0x1234
// becomes the bytes 34 12. Higher bits are dropped, which lets a caller pass a wider value already
// masked or shifted.
void putWord(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// The step through unsigned char matters where char is signed: a byte FF must come out as 255, or
// its sign bits would spill over the neighbouring bytes when the results are joined with |.
unsigned byteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// ---- a key value: Null, Unassigned, one value, or (value value ...) ----

std::string fieldValueText(const platform::FieldValue& value)
{
    // std::visit picks the overload by the type the value holds. Text goes through quoted() while
    // numbers and booleans stay bare, so a key holding the text 5 remains distinct from one
    // holding the number 5.
    struct Text {
        std::string operator()(std::monostate) const { return "Null"; }
        std::string operator()(bool b) const { return boolText(b); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return floatText(d); }
        std::string operator()(const std::string& s) const { return quoted(s); }
    };
    return std::visit(Text{}, value);
}

// The reverse of fieldValueText for one parsed value. An empty optional means the value cannot
// stand in a key, while the word Null gives a filled optional that holds a null value, so callers
// must test the optional before the value. Lists and binary data are refused, which also rules out
// nested arrays.
std::optional<platform::FieldValue> fieldValueOf(const Value& v)
{
    switch (v.kind) {
    case Value::Text:
        return platform::FieldValue(v.text);
    case Value::Int:
        return platform::FieldValue(v.number);
    case Value::Float:
        return platform::FieldValue(v.real);
    case Value::Ident:
        if (v.text == "Null")
            return platform::FieldValue();
        if (const auto b = boolOf(v))
            return platform::FieldValue(*b);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

Property<TSpecRowEx> keyValueProperty()
{
    return {"Value",
            [](TSpecRowEx& row, WriteState& state) -> std::optional<std::string> {
                const KeyValue& key = row.Value();
                if (key.isNull())
                    return std::nullopt;
                // Unassigned is a state apart from null, so it gets its own word, whereas a null
                // key leaves no line at all.
                if (key.isUnassigned())
                    return "Unassigned";
                if (key.isSingle())
                    return fieldValueText(key.singleValue());
                const KeyValue::Array& array = key.arrayValue();
                if (array.dimensions != 1) {
                    // Returning no text would by itself look like a value that needs no line, so
                    // the failure is also recorded in the shared state.
                    state.fail("массив свойства Value не записать: он не одномерный");
                    return std::nullopt;
                }
                std::string out = "(";
                // The text starts with the bracket, so a size above 1 means an element is already
                // there and a space is due: 1 and 2 give (1 2), and an empty array gives ().
                for (const platform::FieldValue& element : array.elements)
                    out += (out.size() > 1 ? " " : "") + fieldValueText(element);
                return out + ")";
            },
            [](TSpecRowEx& row, const StoredProperty& stored, const StreamNameLookup&) {
                // This form of reader reports by text: an empty string means the value was taken,
                // anything else is the error.
                const auto value = scalarOf(stored);
                if (!value)
                    return badValue(stored);
                // This word is tested before fieldValueOf gets the value, since that function
                // knows just Null and the booleans among bare words and would refuse it.
                if (value->kind == Value::Ident && value->text == "Unassigned") {
                    row.SetValue(KeyValue::unassigned());
                } else if (value->kind == Value::List) {
                    // The elements are gathered first and set together, so one unusable element
                    // leaves the row's key as it was.
                    std::vector<platform::FieldValue> elements;
                    for (const Value& element : value->list) {
                        const auto field = fieldValueOf(element);
                        if (!field)
                            return badValue(stored);
                        elements.push_back(*field);
                    }
                    row.SetValue(KeyValue::array(std::move(elements)));
                } else if (const auto field = fieldValueOf(*value)) {
                    // Null has to become the key's own null state. Wrapped as a single value it
                    // would be a one-value key that happens to hold null, and the writer tests for
                    // isNull() first.
                    row.SetValue(platform::isNull(*field) ? KeyValue::null() : KeyValue::single(*field));
                } else {
                    return badValue(stored);
                }
                return std::string();
            }};
}

// The first index of a key array that does not count from 0, after the
// array's elements: "Value.LowBound = 1".
Property<TSpecRowEx> keyLowBoundProperty()
{
    return {"Value.LowBound",
            [](TSpecRowEx& row, WriteState&) -> std::optional<std::string> {
                const KeyValue& key = row.Value();
                // An array counting from 0 needs no line. One holding 10 and 20 with its first
                // index at 1 gives the Value text (10 20) and here the text 1.
                if (!key.isArray() || key.arrayValue().lowBound == 0)
                    return std::nullopt;
                return std::to_string(key.arrayValue().lowBound);
            },
            [](TSpecRowEx& row, const StoredProperty& stored, const StreamNameLookup&) {
                const auto value = scalarOf(stored);
                const auto bound = value ? intOf(*value) : std::nullopt;
                // It moves the array the Value line before it gave.
                if (!bound || !row.Value().isArray())
                    return badValue(stored);
                // Elements and dimension count carry over unchanged; the key is rebuilt just to
                // give it the new first index.
                const KeyValue::Array& array = row.Value().arrayValue();
                row.SetValue(KeyValue::array(array.elements, *bound, array.dimensions));
                return std::string();
            }};
}

} // namespace

// Converting to ARGB32 first makes every pixel one 32-bit number with plain, not premultiplied,
// colour, so the bytes do not depend on the format the glyph came in. A null image gives four zero
// bytes, a size that glyphOf refuses.
std::string glyphBytes(const QImage& glyph)
{
    const QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    std::string out;
    putWord(out, static_cast<unsigned>(image.width()));
    putWord(out, static_cast<unsigned>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The low half goes out before the high half: the pixel 0xFF102030 becomes the bytes
            // 30 20 10 FF, with alpha last.
            const QRgb pixel = image.pixel(x, y);
            putWord(out, pixel & 0xFFFF);
            putWord(out, pixel >> 16);
        }
    return out;
}

std::optional<QImage> glyphOf(std::string_view bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    // Shifting binds tighter than |, so the second byte is raised by 8 bits and then joined to the
    // first: the bytes 10 00 (hexadecimal) give a width of 16.
    const int width = static_cast<int>(byteAt(bytes, 0) | byteAt(bytes, 1) << 8);
    const int height = static_cast<int>(byteAt(bytes, 2) | byteAt(bytes, 3) << 8);
    // The sides are checked before they are multiplied and before the image is allocated. The
    // length must then match exactly: a glyph of 2 x 3 needs 4 + 4 * 6 = 28 bytes, and both a
    // missing and a surplus byte cause a refusal.
    if (width < 1 || height < 1 || width > kMaxGlyphSide || height > kMaxGlyphSide ||
        bytes.size() != 4 + 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return std::nullopt;
    QImage image(width, height, QImage::Format_ARGB32);
    // Starts behind the four size bytes and runs on across rows without a reset, as the rows have
    // no padding. The length check above keeps the last read inside the bytes.
    std::size_t at = 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, at += 4)
            image.setPixel(x, y,
                           byteAt(bytes, at) | byteAt(bytes, at + 1) << 8 | byteAt(bytes, at + 2) << 16 |
                               byteAt(bytes, at + 3) << 24);
    return image;
}

const std::vector<Property<TColumnFooterEx>>& footerProperties()
{
    using F = TColumnFooterEx;
    // Alignment, colour and font ask the footer itself whether there is something to store. The
    // booleans and the value type are given a default instead, which must match what a new footer
    // holds, since a value left out of the text is not set on reading.
    static const std::vector<Property<F>> all = {
        storedEnumProperty<F>(
            "Alignment", [](F& f) { return f.storesAlignment(); }, kAlignmentNames,
            [](F& f) { return f.Alignment(); }, [](F& f, ui::TAlignment a) { f.SetAlignment(a); }),
        colorProperty<F>(
            "Color", [](F& f) { return f.storesColor(); }, [](F& f) { return f.Color(); },
            [](F& f, ui::Color c) { f.SetColor(c); }),
        boolProperty<F>(
            "EndEllipsis", false, [](F& f) { return f.EndEllipsis(); },
            [](F& f, bool b) { f.SetEndEllipsis(b); }),
        textProperty<F>(
            "FieldName", [](F& f) { return f.FieldName(); },
            [](F& f, const std::string& s) { f.SetFieldName(s); }),
        fontProperty<F>(
            "Font", [](F& f) { return f.fontAssigned(); }, [](F& f) { return f.Font(); },
            [](F& f, const QFont& font) { f.SetFont(font); }),
        textProperty<F>(
            "Value", [](F& f) { return f.Value(); }, [](F& f, const std::string& s) { f.SetValue(s); }),
        enumProperty<F>(
            "ValueType", fvtNon, kFooterValueTypes, [](F& f) { return f.ValueType(); },
            [](F& f, TFooterValueType t) { f.SetValueType(t); }),
        boolProperty<F>(
            "WordWrap", false, [](F& f) { return f.WordWrap(); }, [](F& f, bool b) { f.SetWordWrap(b); }),
    };
    return all;
}

const std::vector<Property<TEditButtonEx>>& editButtonProperties()
{
    using B = TEditButtonEx;
    // The menu and handler accessors spell out a reference as their return type; a lambda without
    // it would return a copy, and a value assigned to that would not reach the button.
    static const std::vector<Property<B>> all = {
        componentProperty<B>("DropdownMenu", [](B& b) -> QPointer<QMenu>& { return b.DropdownMenu; }),
        {"Glyph.Data",
         [](B& b) { return unlessDefault(!b.Glyph().isNull(), binaryText(glyphBytes(b.Glyph().toImage()))); },
         [](B& b, const Value& v) {
             // For a Binary value the raw bytes sit in the text member. Bytes that glyphOf refuses
             // leave the button's glyph untouched and make the reader return false.
             const auto glyph = v.kind == Value::Binary ? glyphOf(v.text) : std::nullopt;
             if (glyph)
                 b.SetGlyph(QPixmap::fromImage(*glyph));
             return glyph.has_value();
         }},
        textProperty<B>(
            "Hint", [](B& b) { return b.Hint().toStdString(); },
            [](B& b, const std::string& s) { b.SetHint(QString::fromStdString(s)); }),
        intProperty<B>(
            "NumGlyphs", 1, [](B& b) { return b.NumGlyphs(); }, [](B& b, int n) { b.SetNumGlyphs(n); }, 1, 4),
        handlerProperty<B>("OnClick", [](B& b) -> TButtonClickEventEx& { return b.OnClick; }),
        handlerProperty<B>("OnDown", [](B& b) -> TButtonDownEventEx& { return b.OnDown; }),
        intProperty<B>(
            "ShortCut", 0, [](B& b) { return static_cast<int>(b.ShortCut); },
            [](B& b, int k) { b.ShortCut = static_cast<std::uint16_t>(k); }, 0, 0xFFFF),
        enumProperty<B>(
            "Style", ebsDropDownEx, kEditButtonStyles, [](B& b) { return b.Style(); },
            [](B& b, TEditButtonStyleEx s) { b.SetStyle(s); }),
        boolProperty<B>(
            "Visible", false, [](B& b) { return b.Visible(); }, [](B& b, bool v) { b.SetVisible(v); }),
        intProperty<B>(
            "Width", 0, [](B& b) { return b.Width(); }, [](B& b, int w) { b.SetWidth(w); }),
    };
    return all;
}

const std::vector<Property<TSpecRowEx>>& specRowProperties()
{
    using R = TSpecRowEx;
    // The Value.LowBound reader works on an array that is already in the row, so its entry has to
    // come after Value.
    static const std::vector<Property<R>> all = {
        textProperty<R>(
            "CellsText", [](R& r) { return r.CellsText(); },
            [](R& r, const std::string& s) { r.SetCellsText(s); }),
        colorProperty<R>(
            "Color", [](R& r) { return r.ColorAssigned(); }, [](R& r) { return r.Color(); },
            [](R& r, ui::Color c) { r.SetColor(c); }),
        fontProperty<R>(
            "Font", [](R& r) { return r.FontAssigned(); }, [](R& r) { return r.Font(); },
            [](R& r, const QFont& font) { r.SetFont(font); }),
        intProperty<R>(
            "ShortCut", TSpecRowEx::kDefaultShortCut, [](R& r) { return static_cast<int>(r.ShortCut()); },
            [](R& r, int k) { r.SetShortCut(static_cast<std::uint16_t>(k)); }, 0, 0xFFFF),
        boolProperty<R>(
            "ShowIfNotInKeyList", true, [](R& r) { return r.ShowIfNotInKeyList(); },
            [](R& r, bool b) { r.SetShowIfNotInKeyList(b); }),
        keyValueProperty(),
        keyLowBoundProperty(),
        boolProperty<R>(
            "Visible", false, [](R& r) { return r.Visible(); }, [](R& r, bool b) { r.SetVisible(b); }),
    };
    return all;
}

} // namespace vendrok::grid::stream
