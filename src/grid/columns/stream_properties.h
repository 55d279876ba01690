#pragma once

#include "grid/columns/stream_names.h"
#include "grid/columns/stream_parser.h"
#include "grid/columns/stream_values.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vendrok::grid::stream {

// Where the writer is, and the first thing it could not write.
struct WriteState {
    std::string where; // "Столбец 2, EditButtons 1", for the error
    int indent = 0;    // of the property lines being written
    std::string error;

    void fail(const std::string& what)
    {
        if (error.empty())
            error = where + ": " + what;
    }
};

// One stored property of an object of type T.
template <class T> struct Property {
    // The text after " = "; none when the value is not stored.
    using Write = std::function<std::optional<std::string>(T&, WriteState&)>;
    // Takes the stored line; the error, with its line, or empty.
    using Read = std::function<std::string(T&, const StoredProperty&, const StreamNameLookup&)>;

    Property(std::string name, Write write, Read read)
        : name(std::move(name)), write(std::move(write)), read(std::move(read))
    {
    }
    // A plain value: `text` writes it, `take` reads it (false: not a value
    // the property takes).
    Property(std::string name, std::function<std::optional<std::string>(T&)> text,
             std::function<bool(T&, const Value&)> take);

    std::string name;
    Write write;
    Read read;
};

inline std::string badValue(const StoredProperty& stored)
{
    return lineError(stored.line, "неверное значение свойства " + stored.name);
}

// The stored value when the line holds one a property can read.
inline std::optional<Value> scalarOf(const StoredProperty& stored)
{
    return stored.collection ? std::nullopt : readValue(stored.value);
}

template <class T>
Property<T>::Property(std::string name, std::function<std::optional<std::string>(T&)> text,
                      std::function<bool(T&, const Value&)> take)
    : name(std::move(name)), write([text](T& object, WriteState&) { return text(object); }),
      read([take](T& object, const StoredProperty& stored, const StreamNameLookup&) {
          const auto value = scalarOf(stored);
          return value && take(object, *value) ? std::string() : badValue(stored);
      })
{
}

// A plain property kept when it differs from its published default.
inline std::optional<std::string> unlessDefault(bool differs, std::string text)
{
    return differs ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

// Plain properties, stored when they differ from their published default
// (texts: when not empty). `get` reads the value, `set` writes it.
template <class T, class Get, class Set>
Property<T> boolProperty(std::string name, bool def, Get get, Set set)
{
    return {std::move(name), [=](T& o) { return unlessDefault(get(o) != def, boolText(get(o))); },
            [=](T& o, const Value& v) {
                const auto b = boolOf(v);
                if (b)
                    set(o, *b);
                return b.has_value();
            }};
}

template <class T, class Get, class Set>
Property<T> intProperty(std::string name, int def, Get get, Set set, int low = INT32_MIN,
                        int high = INT32_MAX)
{
    return {std::move(name), [=](T& o) { return unlessDefault(get(o) != def, std::to_string(get(o))); },
            [=](T& o, const Value& v) {
                const auto i = intOf(v);
                if (!i || *i < low || *i > high)
                    return false;
                set(o, *i);
                return true;
            }};
}

template <class T, class Get, class Set> Property<T> textProperty(std::string name, Get get, Set set)
{
    return {std::move(name),
            [=](T& o) {
                const std::string text = get(o);
                return unlessDefault(!text.empty(), quoted(text));
            },
            [=](T& o, const Value& v) {
                const auto text = textOf(v);
                if (text)
                    set(o, *text);
                return text.has_value();
            }};
}

// An enumeration stored while `stored` says so, by its value's name.
template <class T, class Stored, std::size_t N, class Get, class Set>
Property<T> storedEnumProperty(std::string name, Stored stored, const char* const (&names)[N], Get get,
                               Set set)
{
    using E = std::decay_t<decltype(get(std::declval<T&>()))>;
    const char* const* list = names;
    return {std::move(name), [=](T& o) { return unlessDefault(stored(o), list[get(o)]); },
            [=](T& o, const Value& v) {
                const auto e = enumOf<E>(v, list, N);
                if (e)
                    set(o, *e);
                return e.has_value();
            }};
}

template <class T, class E, std::size_t N, class Get, class Set>
Property<T> enumProperty(std::string name, E def, const char* const (&names)[N], Get get, Set set)
{
    return storedEnumProperty<T>(
        std::move(name), [=](T& o) { return get(o) != def; }, names, get, set);
}

// A value stored while `stored` says so: `text` writes what `get` reads,
// `parse` reads what `set` takes.
template <class T, class Stored, class Get, class Set, class Text, class Parse>
Property<T> storedProperty(std::string name, Stored stored, Get get, Set set, Text text, Parse parse)
{
    return {std::move(name), [=](T& o) { return unlessDefault(stored(o), text(get(o))); },
            [=](T& o, const Value& v) {
                const auto value = parse(v);
                if (value)
                    set(o, *value);
                return value.has_value();
            }};
}

template <class T, class Stored, class Get, class Set>
Property<T> colorProperty(std::string name, Stored stored, Get get, Set set)
{
    return storedProperty<T>(std::move(name), stored, get, set, colorText, intOf);
}

template <class T, class Stored, class Get, class Set>
Property<T> fontProperty(std::string name, Stored stored, Get get, Set set)
{
    return storedProperty<T>(std::move(name), stored, get, set, fontText, fontOf);
}

template <class T>
void writeProperties(T& object, const std::vector<Property<T>>& table, WriteState& state, std::string& out)
{
    for (const Property<T>& p : table)
        if (const auto text = p.write(object, state))
            out += "\n" + std::string(static_cast<std::size_t>(state.indent), ' ') + p.name + " = " + *text;
}

// The items of a collection as "<", then "item" ... "end" a little further
// in than the property line, then ">".
template <class T, class At>
std::string writeCollection(int count, At at, const std::vector<Property<T>>& table, WriteState& state,
                            const std::string& label)
{
    const int base = state.indent;
    const std::string where = state.where;
    const std::string itemIndent(static_cast<std::size_t>(base + 2), ' ');
    std::string out = "<";
    for (int i = 0; i < count; ++i) {
        state.where = (where.empty() ? "" : where + ", ") + label + " " + std::to_string(i + 1);
        state.indent = base + 4;
        out += "\n" + itemIndent + "item";
        writeProperties<T>(at(i), table, state, out);
        out += "\n" + itemIndent + "end";
    }
    state.indent = base;
    state.where = where;
    return out + ">";
}

template <class T>
std::string readProperties(T& object, const StoredItem& item, const std::vector<Property<T>>& table,
                           const StreamNameLookup& lookup)
{
    for (const StoredProperty& stored : item.properties) {
        const Property<T>* property = nullptr;
        for (const Property<T>& p : table)
            if (stored.name == p.name)
                property = &p;
        if (!property)
            return lineError(stored.line, "неизвестное свойство \"" + stored.name + "\"");
        if (std::string error = property->read(object, stored, lookup); !error.empty())
            return error;
    }
    return {};
}

// A nested collection of an object: "Name = <" with one item per element,
// not written while empty; reading it replaces the elements.
template <class T, class Item, class Collection>
Property<T> collectionProperty(const char* name, Collection collection,
                               const std::vector<Property<Item>>& table)
{
    return {name,
            [=, &table](T& object, WriteState& state) -> std::optional<std::string> {
                auto& items = collection(object);
                if (items.Count() == 0)
                    return std::nullopt;
                return writeCollection<Item>(
                    items.Count(), [&](int i) -> Item& { return items[i]; }, table, state, name);
            },
            [=, &table](T& object, const StoredProperty& stored, const StreamNameLookup& lookup) {
                if (!stored.collection)
                    return badValue(stored);
                auto& items = collection(object);
                items.Clear();
                for (const StoredItem& item : stored.items)
                    if (std::string error = readProperties<Item>(items.Add(), item, table, lookup);
                        !error.empty())
                        return error;
                return std::string();
            }};
}

// A part's properties (a footer, the lookup list's first row) as the
// owner's, each name behind the part's ("Footer.Alignment").
template <class T, class Part, class Get>
void addPartProperties(std::vector<Property<T>>& out, const std::string& prefix, Get part,
                       const std::vector<Property<Part>>& table)
{
    for (const Property<Part>& p : table)
        out.push_back(
            {prefix + "." + p.name,
             [part, write = p.write](T& object, WriteState& state) { return write(part(object), state); },
             [part, read = p.read](T& object, const StoredProperty& stored, const StreamNameLookup& lookup) {
                 return read(part(object), stored, lookup);
             }});
}

// Why a name cannot be written as one: none when it can.
inline std::optional<std::string> unwritableName(const std::string& what, const std::string& name)
{
    if (name.empty())
        return what + " без имени";
    if (!isIdentifier(name))
        return what + ": имя \"" + name + "\" не годится (только латинские буквы, цифры и _)";
    return std::nullopt;
}

// An event, written by the name its handler was bound under and read back
// as the lookup's handler of that name, which goes in through `set`.
template <class T, class Get, class Set> Property<T> handlerProperty(const char* name, Get get, Set set)
{
    using F = std::remove_cvref_t<decltype(get(std::declval<T&>()))>;
    return {name,
            [=](T& object, WriteState& state) -> std::optional<std::string> {
                const F& handler = get(object);
                if (!handler)
                    return std::nullopt;
                const std::string* bound = handlerName(handler);
                const std::string handlerText = bound ? *bound : std::string();
                if (const auto why = unwritableName("обработчик события " + std::string(name), handlerText)) {
                    state.fail(*why);
                    return std::nullopt;
                }
                return handlerText;
            },
            [=](T& object, const StoredProperty& stored, const StreamNameLookup& lookup) {
                const auto value = scalarOf(stored);
                if (!value || value->kind != Value::Ident)
                    return badValue(stored);
                F handler = lookup.handler<F>(value->text);
                if (!handler)
                    return lineError(stored.line,
                                     "нет обработчика \"" + value->text + "\" для события " + stored.name);
                set(object, std::move(handler));
                return std::string();
            }};
}

// An event kept in a plain member, reached by reference.
template <class T, class Event> Property<T> handlerProperty(const char* name, Event event)
{
    return handlerProperty<T>(name, event,
                              [event](T& object, auto handler) { event(object) = std::move(handler); });
}

// A reference to another component, written by its object name and read
// back as the lookup's component of that name, which goes in through `set`.
template <class T, class Get, class Set> Property<T> componentProperty(const char* name, Get get, Set set)
{
    using C = std::remove_pointer_t<decltype(get(std::declval<T&>()))>;
    return {name,
            [=](T& object, WriteState& state) -> std::optional<std::string> {
                const C* component = get(object);
                if (component == nullptr)
                    return std::nullopt;
                const std::string componentName = component->objectName().toStdString();
                if (const auto why =
                        unwritableName("компонент свойства " + std::string(name), componentName)) {
                    state.fail(*why);
                    return std::nullopt;
                }
                return componentName;
            },
            [=](T& object, const StoredProperty& stored, const StreamNameLookup& lookup) {
                const auto value = scalarOf(stored);
                if (!value || value->kind != Value::Ident)
                    return badValue(stored);
                C* component = lookup.component<C>(value->text);
                if (component == nullptr)
                    return lineError(stored.line,
                                     "нет компонента \"" + value->text + "\" для свойства " + stored.name);
                set(object, component);
                return std::string();
            }};
}

// A component reference kept in a plain guarded pointer.
template <class T, class Reference> Property<T> componentProperty(const char* name, Reference reference)
{
    return componentProperty<T>(
        name, [reference](T& object) { return reference(object).data(); },
        [reference](T& object, auto* component) { reference(object) = component; });
}

} // namespace vendrok::grid::stream
