#pragma once

#include "platform/ui/color.h"

#include <QFont>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::grid::stream {

// Values of a stored layout as text. Texts stay UTF-8 between quotes (a
// quote doubled); control characters go as #n outside them.
std::string quoted(std::string_view text);
std::string boolText(bool value);
std::string colorText(ui::Color color);
// Shortest text that reads back as the same double; a whole number still
// reads back as a float ("2.0").
std::string floatText(double value);
// Bytes as {0A1B...}.
std::string binaryText(std::string_view bytes);
bool isIdentifier(std::string_view text);

// One value as the reader found it.
struct Value {
    enum Kind { Text, Ident, Int, Float, List, Binary } kind = Ident;
    std::string text; // Text, Ident, and the bytes of Binary
    std::int64_t number = 0;
    double real = 0;
    std::vector<Value> list; // elements of a List: texts, numbers, names
};

// Reads one value: 'text'#13, a name, 12, -1.5, $0000FF, (elem elem ...) or
// {hex}. Nothing when the text is none of them.
std::optional<Value> readValue(std::string_view text);

// What a value means, when it means that.
std::optional<bool> boolOf(const Value& v);
std::optional<int> intOf(const Value& v);
std::optional<std::string> textOf(const Value& v);

std::optional<QFont> fontOf(const Value& v);
std::string fontText(const QFont& font);

inline constexpr const char* kAlignmentNames[] = {"taLeftJustify", "taRightJustify", "taCenter"};

// An enumeration value written by its name: names[i] stands for value i.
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

// An enumeration property's text: its value's name.
template <class E, std::size_t N> std::string enumText(E value, const char* const (&names)[N])
{
    return names[static_cast<std::size_t>(value)];
}

} // namespace vendrok::grid::stream
