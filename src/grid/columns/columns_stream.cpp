#include "grid/columns/columns_stream.h"

#include "grid/columns/db_grid_columns_ex.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vendrok::grid {

namespace {

// ---- values as text ----

std::string quoted(std::string_view text)
{
    std::string out;
    bool open = false;
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        if (code < 32) {
            if (open)
                out += '\'';
            open = false;
            out += '#' + std::to_string(code);
            continue;
        }
        if (!open)
            out += '\'';
        open = true;
        out += ch;
        if (ch == '\'')
            out += '\'';
    }
    if (!open && !out.empty())
        return out;
    return open ? out + '\'' : "''";
}

std::string boolText(bool value)
{
    return value ? "True" : "False";
}

std::string colorText(ui::Color color)
{
    static const char digits[] = "0123456789ABCDEF";
    auto bits = static_cast<std::uint32_t>(color);
    std::string out = "$00000000";
    for (int i = 8; i >= 1; --i, bits >>= 4)
        out[static_cast<std::size_t>(i)] = digits[bits & 0xF];
    return out;
}

std::string floatText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string out(buffer, result.ptr);
    // A whole number still reads back as a float.
    if (out.find_first_of(".e") == std::string::npos)
        out += ".0";
    return out;
}

std::string listText(const QStringList& lines)
{
    std::string out = "(";
    for (const QString& line : lines)
        out += (out.size() > 1 ? " " : "") + quoted(line.toStdString());
    return out + ")";
}

// One value as the reader found it.
struct Value {
    enum Kind { Text, Ident, Int, Float, List } kind = Ident;
    std::string text;
    std::int64_t number = 0;
    double real = 0;
    std::vector<std::string> list;
};

// Reads `'a''b'#13'c'` from `at`; nothing when it is not such a text.
std::optional<std::string> readText(std::string_view s, std::size_t& at)
{
    std::string out;
    bool any = false;
    while (at < s.size() && (s[at] == '\'' || s[at] == '#')) {
        any = true;
        if (s[at] == '#') {
            std::size_t end = ++at;
            while (end < s.size() && s[end] >= '0' && s[end] <= '9')
                ++end;
            int code = 0;
            const auto r = std::from_chars(s.data() + at, s.data() + end, code);
            if (r.ec != std::errc() || code < 0 || code > 127)
                return std::nullopt;
            out += static_cast<char>(code);
            at = end;
            continue;
        }
        for (++at;; ++at) {
            if (at >= s.size())
                return std::nullopt;
            if (s[at] == '\'') {
                if (at + 1 < s.size() && s[at + 1] == '\'') {
                    out += '\'';
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
            out += s[at];
        }
    }
    if (!any)
        return std::nullopt;
    return out;
}

std::optional<Value> readValue(std::string_view s)
{
    Value v;
    std::size_t at = 0;
    if (s.empty())
        return std::nullopt;
    if (s.front() == '\'' || s.front() == '#') {
        auto text = readText(s, at);
        if (!text || at != s.size())
            return std::nullopt;
        v.kind = Value::Text;
        v.text = std::move(*text);
        return v;
    }
    if (s.front() == '(') {
        v.kind = Value::List;
        at = 1;
        for (;;) {
            while (at < s.size() && s[at] == ' ')
                ++at;
            if (at < s.size() && s[at] == ')' && at + 1 == s.size())
                return v;
            auto text = readText(s, at);
            if (!text)
                return std::nullopt;
            v.list.push_back(std::move(*text));
        }
    }
    if (s.front() == '$') {
        std::uint32_t bits = 0;
        const auto r = std::from_chars(s.data() + 1, s.data() + s.size(), bits, 16);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.size() == 1)
            return std::nullopt;
        v.kind = Value::Int;
        v.number = static_cast<std::int32_t>(bits);
        return v;
    }
    if (s.front() == '-' || (s.front() >= '0' && s.front() <= '9')) {
        const bool real = s.find_first_of(".eE") != std::string_view::npos;
        const auto r = real ? std::from_chars(s.data(), s.data() + s.size(), v.real)
                            : std::from_chars(s.data(), s.data() + s.size(), v.number);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size())
            return std::nullopt;
        v.kind = real ? Value::Float : Value::Int;
        return v;
    }
    for (const char ch : s)
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_'))
            return std::nullopt;
    v.kind = Value::Ident;
    v.text = std::string(s);
    return v;
}

// ---- what a value means ----

template <class E> std::optional<E> enumOf(const Value& v, const char* const* names, std::size_t count)
{
    if (v.kind != Value::Ident)
        return std::nullopt;
    for (std::size_t i = 0; i < count; ++i)
        if (v.text == names[i])
            return static_cast<E>(i);
    return std::nullopt;
}

template <class E, std::size_t N> std::optional<E> enumOf(const Value& v, const char* const (&names)[N])
{
    return enumOf<E>(v, names, N);
}

constexpr const char* kAlignments[] = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr const char* kButtonStyles[] = {"cbsAuto", "cbsEllipsis", "cbsNone", "cbsUpDown", "cbsDropDown"};
constexpr const char* kImeModes[] = {"imDisable", "imClose",   "imOpen",     "imDontCare",
                                     "imSAlpha",  "imAlpha",   "imHira",     "imSKata",
                                     "imKata",    "imChinese", "imSHanguel", "imHanguel"};
constexpr const char* kOrientations[] = {"tohHorizontal", "tohVertical"};
constexpr const char* kSortMarkers[] = {"smNoneEx", "smUpEx", "smDownEx"};

std::optional<bool> boolOf(const Value& v)
{
    if (v.kind == Value::Ident && (v.text == "True" || v.text == "False"))
        return v.text == "True";
    return std::nullopt;
}

std::optional<int> intOf(const Value& v)
{
    if (v.kind != Value::Int || v.number < INT32_MIN || v.number > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(v.number);
}

std::optional<QFont> fontOf(const Value& v)
{
    QFont font;
    if (v.kind != Value::Text || !font.fromString(QString::fromStdString(v.text)))
        return std::nullopt;
    return font;
}

QStringList linesOf(const Value& v)
{
    QStringList lines;
    for (const std::string& line : v.list)
        lines << QString::fromStdString(line);
    return lines;
}

} // namespace

// Reads and writes the columns' own values (it may look at a column's
// assigned flags and the values behind them).
struct TColumnsStreamAccess {
    // The value an inheritable property would read without its own.
    template <class Get> static auto inheritedValue(TColumnEx& c, TColumnAssignedFlag flag, Get get)
    {
        c.assigned_.reset(flag);
        auto value = get(c);
        c.assigned_.set(flag);
        return value;
    }
    // The own value's text when it is assigned and differs from the default.
    template <class T, class Get, class Text>
    static std::optional<std::string> own(TColumnEx& c, TColumnAssignedFlag flag, T value, Get get, Text text)
    {
        if (!c.Assigned(flag) || inheritedValue(c, flag, get) == value)
            return std::nullopt;
        return text(value);
    }

    struct Property {
        const char* name;
        std::function<std::optional<std::string>(TColumnEx&)> write;
        // False when the value is not one the property takes.
        std::function<bool(TColumnEx&, const Value&)> read;
    };

    // An inheritable enumeration, written by its value's name.
    template <class E, std::size_t N>
    static Property inheritedEnum(const char* name, TColumnAssignedFlag flag, E (*ownValue)(TColumnEx&),
                                  E (*get)(TColumnEx&), void (*set)(TColumnEx&, E),
                                  const char* const (&names)[N])
    {
        const char* const* list = names;
        return {name,
                [=](TColumnEx& c) {
                    return own(c, flag, ownValue(c), get, [list](E v) { return std::string(list[v]); });
                },
                [=](TColumnEx& c, const Value& v) {
                    const auto e = enumOf<E>(v, list, N);
                    if (e)
                        set(c, *e);
                    return e.has_value();
                }};
    }

    static const std::vector<Property>& properties();
};

namespace {

using Access = TColumnsStreamAccess;
using Property = TColumnsStreamAccess::Property;

// A plain property kept when it differs from its published default.
std::optional<std::string> unlessDefault(bool differs, std::string text)
{
    return differs ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

} // namespace

const std::vector<Property>& TColumnsStreamAccess::properties()
{
    auto boolFlag = [](const char* name, TColumnAssignedFlag flag, bool TColumnEx::*member,
                       bool (*get)(TColumnEx&), void (*set)(TColumnEx&, bool)) {
        return Property{name, [=](TColumnEx& c) { return own(c, flag, c.*member, get, boolText); },
                        [=](TColumnEx& c, const Value& v) {
                            const auto b = boolOf(v);
                            if (b)
                                set(c, *b);
                            return b.has_value();
                        }};
    };
    auto titleBool = [](const char* name, TColumnAssignedFlag flag, bool TColumnTitleEx::*member,
                        bool (*get)(TColumnEx&), void (*set)(TColumnEx&, bool)) {
        return Property{name, [=](TColumnEx& c) { return own(c, flag, c.Title().*member, get, boolText); },
                        [=](TColumnEx& c, const Value& v) {
                            const auto b = boolOf(v);
                            if (b)
                                set(c, *b);
                            return b.has_value();
                        }};
    };
    auto plainInt = [](const char* name, int def, int (*get)(TColumnEx&), void (*set)(TColumnEx&, int)) {
        return Property{name,
                        [=](TColumnEx& c) { return unlessDefault(get(c) != def, std::to_string(get(c))); },
                        [=](TColumnEx& c, const Value& v) {
                            const auto i = intOf(v);
                            if (i)
                                set(c, *i);
                            return i.has_value();
                        }};
    };
    auto plainBool = [](const char* name, bool def, bool (*get)(TColumnEx&), void (*set)(TColumnEx&, bool)) {
        return Property{name, [=](TColumnEx& c) { return unlessDefault(get(c) != def, boolText(get(c))); },
                        [=](TColumnEx& c, const Value& v) {
                            const auto b = boolOf(v);
                            if (b)
                                set(c, *b);
                            return b.has_value();
                        }};
    };
    auto list = [](const char* name, std::unique_ptr<QStringList> TColumnEx::*member,
                   QStringList& (TColumnEx::*get)()) {
        return Property{name,
                        [=](TColumnEx& c) {
                            const auto& lines = c.*member;
                            return unlessDefault(lines && !lines->isEmpty(), lines ? listText(*lines) : "");
                        },
                        [=](TColumnEx& c, const Value& v) {
                            if (v.kind != Value::List)
                                return false;
                            (c.*get)() = linesOf(v);
                            return true;
                        }};
    };
    static const std::vector<Property> all = {
        {"FieldName", [](TColumnEx& c) { return unlessDefault(!c.fieldName_.empty(), quoted(c.fieldName_)); },
         [](TColumnEx& c, const Value& v) {
             if (v.kind == Value::Text)
                 c.SetFieldName(v.text);
             return v.kind == Value::Text;
         }},
        inheritedEnum<ui::TAlignment>(
            "Alignment", cvAlignment, [](TColumnEx& c) { return c.alignment_; },
            [](TColumnEx& c) { return c.Alignment(); },
            [](TColumnEx& c, ui::TAlignment a) { c.SetAlignment(a); }, kAlignments),
        boolFlag(
            "AlwaysShowEditButton", cvAlwaysShowEditButton, &TColumnEx::alwaysShowEditButton_,
            [](TColumnEx& c) { return c.AlwaysShowEditButton(); },
            [](TColumnEx& c, bool b) { c.SetAlwaysShowEditButton(b); }),
        boolFlag(
            "AutoDropDown", cvAutoDropDown, &TColumnEx::autoDropDown_,
            [](TColumnEx& c) { return c.AutoDropDown(); },
            [](TColumnEx& c, bool b) { c.SetAutoDropDown(b); }),
        plainBool(
            "AutoFitColWidth", true, [](TColumnEx& c) { return c.AutoFitColWidth(); },
            [](TColumnEx& c, bool b) { c.SetAutoFitColWidth(b); }),
        {"ButtonStyle",
         [](TColumnEx& c) { return unlessDefault(c.buttonStyle_ != cbsAuto, kButtonStyles[c.buttonStyle_]); },
         [](TColumnEx& c, const Value& v) {
             const auto s = enumOf<TColumnButtonStyleEx>(v, kButtonStyles);
             if (s)
                 c.SetButtonStyle(*s);
             return s.has_value();
         }},
        boolFlag(
            "Checkboxes", cvCheckboxes, &TColumnEx::checkboxes_, [](TColumnEx& c) { return c.Checkboxes(); },
            [](TColumnEx& c, bool b) { c.SetCheckboxes(b); }),
        {"Color",
         [](TColumnEx& c) {
             return own(
                 c, cvColor, c.color_, [](TColumnEx& x) { return x.Color(); }, colorText);
         },
         [](TColumnEx& c, const Value& v) {
             const auto i = intOf(v);
             if (i)
                 c.SetColor(*i);
             return i.has_value();
         }},
        boolFlag(
            "DblClickNextVal", cvDblClickNextVal, &TColumnEx::dblClickNextVal_,
            [](TColumnEx& c) { return c.DblClickNextVal(); },
            [](TColumnEx& c, bool b) { c.SetDblClickNextVal(b); }),
        plainInt(
            "DropDownRows", 7, [](TColumnEx& c) { return c.DropDownRows; },
            [](TColumnEx& c, int i) { c.DropDownRows = i; }),
        boolFlag(
            "DropDownShowTitles", cvDropDownShowTitles, &TColumnEx::dropDownShowTitles_,
            [](TColumnEx& c) { return c.DropDownShowTitles(); },
            [](TColumnEx& c, bool b) { c.SetDropDownShowTitles(b); }),
        boolFlag(
            "DropDownSizing", cvDropDownSizing, &TColumnEx::dropDownSizing_,
            [](TColumnEx& c) { return c.DropDownSizing(); },
            [](TColumnEx& c, bool b) { c.SetDropDownSizing(b); }),
        plainInt(
            "DropDownWidth", 0, [](TColumnEx& c) { return c.DropDownWidth; },
            [](TColumnEx& c, int i) { c.DropDownWidth = i; }),
        boolFlag(
            "EndEllipsis", cvEndEllipsis, &TColumnEx::endEllipsis_,
            [](TColumnEx& c) { return c.EndEllipsis(); }, [](TColumnEx& c, bool b) { c.SetEndEllipsis(b); }),
        {"Font",
         [](TColumnEx& c) {
             return unlessDefault(c.Assigned(cvFont), quoted(c.font_.toString().toStdString()));
         },
         [](TColumnEx& c, const Value& v) {
             const auto f = fontOf(v);
             if (f)
                 c.SetFont(*f);
             return f.has_value();
         }},
        inheritedEnum<ui::TImeMode>(
            "ImeMode", cvImeMode, [](TColumnEx& c) { return c.imeMode_; },
            [](TColumnEx& c) { return c.ImeMode(); }, [](TColumnEx& c, ui::TImeMode m) { c.SetImeMode(m); },
            kImeModes),
        {"Increment", [](TColumnEx& c) { return unlessDefault(c.Increment != 1.0, floatText(c.Increment)); },
         [](TColumnEx& c, const Value& v) {
             if (v.kind == Value::Float)
                 c.Increment = v.real;
             return v.kind == Value::Float;
         }},
        list("KeyList.Strings", &TColumnEx::keyList_, &TColumnEx::KeyList),
        {"LookupDisplayFields",
         [](TColumnEx& c) {
             return own(
                 c, cvLookupDisplayFields, c.lookupDisplayFields_,
                 [](TColumnEx& x) { return x.LookupDisplayFields(); }, quoted);
         },
         [](TColumnEx& c, const Value& v) {
             if (v.kind == Value::Text)
                 c.SetLookupDisplayFields(v.text);
             return v.kind == Value::Text;
         }},
        plainInt(
            "MaxWidth", 0, [](TColumnEx& c) { return c.MaxWidth(); },
            [](TColumnEx& c, int i) { c.SetMaxWidth(i); }),
        plainInt(
            "MinWidth", 0, [](TColumnEx& c) { return c.MinWidth(); },
            [](TColumnEx& c, int i) { c.SetMinWidth(i); }),
        plainInt(
            "NotInKeyListIndex", -1, [](TColumnEx& c) { return c.NotInKeyListIndex; },
            [](TColumnEx& c, int i) { c.NotInKeyListIndex = i; }),
        list("PickList.Strings", &TColumnEx::pickList_, &TColumnEx::PickList),
        boolFlag(
            "ReadOnly", cvReadOnly, &TColumnEx::readOnly_, [](TColumnEx& c) { return c.ReadOnly(); },
            [](TColumnEx& c, bool b) { c.SetReadOnly(b); }),
        plainInt(
            "Tag", 0, [](TColumnEx& c) { return c.Tag; }, [](TColumnEx& c, int i) { c.Tag = i; }),
        inheritedEnum<ui::TAlignment>(
            "Title.Alignment", cvTitleAlignment, [](TColumnEx& c) { return c.Title().alignment_; },
            [](TColumnEx& c) { return c.Title().Alignment(); },
            [](TColumnEx& c, ui::TAlignment a) { c.Title().SetAlignment(a); }, kAlignments),
        {"Title.Caption",
         [](TColumnEx& c) {
             return own(
                 c, cvTitleCaption, c.Title().caption_, [](TColumnEx& x) { return x.Title().Caption(); },
                 quoted);
         },
         [](TColumnEx& c, const Value& v) {
             if (v.kind == Value::Text)
                 c.Title().SetTitleCaption(v.text);
             return v.kind == Value::Text;
         }},
        {"Title.Color",
         [](TColumnEx& c) {
             return own(
                 c, cvTitleColor, c.Title().color_, [](TColumnEx& x) { return x.Title().Color(); },
                 colorText);
         },
         [](TColumnEx& c, const Value& v) {
             const auto i = intOf(v);
             if (i)
                 c.Title().SetColor(*i);
             return i.has_value();
         }},
        titleBool(
            "Title.EndEllipsis", cvTitleEndEllipsis, &TColumnTitleEx::endEllipsis_,
            [](TColumnEx& c) { return c.Title().EndEllipsis(); },
            [](TColumnEx& c, bool b) { c.Title().SetEndEllipsis(b); }),
        {"Title.Font",
         [](TColumnEx& c) {
             return unlessDefault(c.Assigned(cvTitleFont), quoted(c.Title().font_.toString().toStdString()));
         },
         [](TColumnEx& c, const Value& v) {
             const auto f = fontOf(v);
             if (f)
                 c.Title().SetFont(*f);
             return f.has_value();
         }},
        {"Title.Hint",
         [](TColumnEx& c) { return unlessDefault(!c.Title().Hint.empty(), quoted(c.Title().Hint)); },
         [](TColumnEx& c, const Value& v) {
             if (v.kind == Value::Text)
                 c.Title().Hint = v.text;
             return v.kind == Value::Text;
         }},
        plainInt(
            "Title.ImageIndex", -1, [](TColumnEx& c) { return c.Title().ImageIndex(); },
            [](TColumnEx& c, int i) { c.Title().SetImageIndex(i); }),
        inheritedEnum<TTextOrientationEx>(
            "Title.Orientation", cvTitleOrientation, [](TColumnEx& c) { return c.Title().orientation_; },
            [](TColumnEx& c) { return c.Title().Orientation(); },
            [](TColumnEx& c, TTextOrientationEx o) { c.Title().SetOrientation(o); }, kOrientations),
        plainInt(
            "Title.SortIndex", 0, [](TColumnEx& c) { return c.Title().SortIndex(); },
            [](TColumnEx& c, int i) { c.Title().SetSortIndex(i); }),
        {"Title.SortMarker",
         [](TColumnEx& c) {
             const TSortMarkerEx m = c.Title().SortMarker();
             return unlessDefault(m != smNoneEx, kSortMarkers[m]);
         },
         [](TColumnEx& c, const Value& v) {
             const auto m = enumOf<TSortMarkerEx>(v, kSortMarkers);
             if (m)
                 c.Title().SetSortMarker(*m);
             return m.has_value();
         }},
        titleBool(
            "Title.TitleButton", cvTitleButton, &TColumnTitleEx::titleButton_,
            [](TColumnEx& c) { return c.Title().TitleButton(); },
            [](TColumnEx& c, bool b) { c.Title().SetTitleButton(b); }),
        titleBool(
            "Title.ToolTips", cvTitleToolTips, &TColumnTitleEx::toolTips_,
            [](TColumnEx& c) { return c.Title().ToolTips(); },
            [](TColumnEx& c, bool b) { c.Title().SetToolTips(b); }),
        boolFlag(
            "ToolTips", cvToolTips, &TColumnEx::toolTips_, [](TColumnEx& c) { return c.ToolTips(); },
            [](TColumnEx& c, bool b) { c.SetToolTips(b); }),
        plainBool(
            "Visible", true, [](TColumnEx& c) { return c.Visible(); },
            [](TColumnEx& c, bool b) { c.SetVisible(b); }),
        {"Width",
         [](TColumnEx& c) {
             return own(
                 c, cvWidth, c.width_, [](TColumnEx& x) { return x.Width(); },
                 [](int w) { return std::to_string(w); });
         },
         [](TColumnEx& c, const Value& v) {
             const auto i = intOf(v);
             if (i)
                 c.SetWidth(*i);
             return i.has_value();
         }},
        boolFlag(
            "WordWrap", cvWordWrap, &TColumnEx::wordWrap_, [](TColumnEx& c) { return c.WordWrap(); },
            [](TColumnEx& c, bool b) { c.SetWordWrap(b); }),
    };
    return all;
}

std::string TColumnsStream::WriteItems(TDBGridColumnsEx& columns)
{
    std::string out;
    for (int i = 0; i < columns.Count(); ++i) {
        out += "\n  item";
        for (const Property& p : Access::properties())
            if (const auto text = p.write(columns[i]))
                out += "\n    " + std::string(p.name) + " = " + *text;
        out += "\n  end";
    }
    return out;
}

std::string TColumnsStream::Write(TDBGridColumnsEx& columns)
{
    return "Columns = <" + WriteItems(columns) + ">\n";
}

namespace {

struct StoredLine {
    int number;
    const Property* property;
    Value value;
};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string lineError(int number, const std::string& what)
{
    return "Строка " + std::to_string(number) + ": " + what;
}

} // namespace

std::string TColumnsStream::Read(TDBGridColumnsEx& columns, std::string_view text)
{
    std::vector<std::vector<StoredLine>> items;
    enum { Head, Between, InItem, Done } state = Head;
    int number = 0;
    std::size_t from = 0;
    while (from <= text.size() && state != Done) {
        std::size_t to = text.find('\n', from);
        if (to == std::string_view::npos)
            to = text.size();
        const std::string_view line = trimmed(text.substr(from, to - from));
        from = to + 1;
        ++number;
        if (line.empty())
            continue;
        switch (state) {
        case Head:
            if (line == "Columns = <>") {
                state = Done;
                break;
            }
            if (line != "Columns = <")
                return lineError(number, "ожидалось \"Columns = <\"");
            state = Between;
            break;
        case Between:
            if (line == "item") {
                items.emplace_back();
                state = InItem;
            } else if (line == ">") {
                state = Done;
            } else {
                return lineError(number, "ожидалось \"item\"");
            }
            break;
        case InItem: {
            if (line == "end" || line == "end>") {
                state = line == "end" ? Between : Done;
                break;
            }
            const std::size_t eq = line.find(" = ");
            const std::string_view name = eq == std::string_view::npos ? line : line.substr(0, eq);
            const Property* property = nullptr;
            for (const Property& p : Access::properties())
                if (name == p.name)
                    property = &p;
            if (!property)
                return lineError(number, "неизвестное свойство \"" + std::string(name) + "\"");
            auto value = eq == std::string_view::npos ? std::nullopt : readValue(line.substr(eq + 3));
            if (!value)
                return lineError(number, "неверное значение свойства " + std::string(name));
            items.back().push_back({number, property, std::move(*value)});
            break;
        }
        case Done:
            break;
        }
    }
    if (state != Done)
        return lineError(number, "поток столбцов не закончен");
    if (!trimmed(text.substr(std::min(from, text.size()))).empty())
        return lineError(number + 1, "лишний текст после столбцов");

    // Every value is tried on columns of no grid first, so that a value no
    // property takes leaves the grid's columns as they were.
    TDBGridColumnsEx scratch(nullptr);
    for (const auto& item : items) {
        TColumnEx& column = scratch.Add();
        for (const StoredLine& stored : item)
            if (!stored.property->read(column, stored.value))
                return lineError(stored.number,
                                 "неверное значение свойства " + std::string(stored.property->name));
    }
    columns.BeginUpdate();
    columns.Clear();
    for (const auto& item : items) {
        TColumnEx& column = columns.Add();
        for (const StoredLine& stored : item)
            stored.property->read(column, stored.value);
    }
    columns.EndUpdate();
    return {};
}

} // namespace vendrok::grid
