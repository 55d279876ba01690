/*
 * Turns a grid's columns into text and builds them again from such text. Both directions run over
 * one table of properties, each a name with a writer and a reader, so a property added to the
 * table takes part in both. Values that match their default or inherited value are left out of the
 * text. Reading parses the text, tries it on spare columns and only then replaces the grid's own,
 * and an error comes back as text, with an empty string meaning success.
 */
#include "grid/columns/columns_stream.h"

#include "grid/columns/column_parts_stream.h"
#include "grid/columns/db_grid_columns_ex.h"
#include "grid/core/db_grid_ex.h"

#include <QMenu>

#include <algorithm>

namespace vendrok::grid {

using namespace stream;

namespace {

// A reference to the whole array keeps its length, which inheritedEnum deduces, and stops the
// build if the shared list no longer has three names.
constexpr const char* const (&kAlignments)[3] = kAlignmentNames;
// The writers use an enumerator's value as the index into these lists, so the names must stand in
// the order of the enumerators, without gaps. A new enumerator needs its name at the same
// position.
constexpr const char* kButtonStyles[] = {"cbsAuto", "cbsEllipsis", "cbsNone", "cbsUpDown", "cbsDropDown"};
constexpr const char* kImeModes[] = {"imDisable", "imClose",   "imOpen",     "imDontCare",
                                     "imSAlpha",  "imAlpha",   "imHira",     "imSKata",
                                     "imKata",    "imChinese", "imSHanguel", "imHanguel"};
constexpr const char* kOrientations[] = {"tohHorizontal", "tohVertical"};
constexpr const char* kSortMarkers[] = {"smNoneEx", "smUpEx", "smDownEx"};

// A size above 1 means a line already follows the bracket and a space is due. No lines at all give
// (), which linesOf reads back as an empty list.
std::string listText(const QStringList& lines)
{
    std::string out = "(";
    for (const QString& line : lines)
        out += (out.size() > 1 ? " " : "") + quoted(line.toStdString());
    return out + ")";
}

// The lines of a list of texts; none when an element is no text.
std::optional<QStringList> linesOf(const Value& v)
{
    if (v.kind != Value::List)
        return std::nullopt;
    QStringList lines;
    for (const Value& element : v.list) {
        // One element of another kind spoils the whole list, so a reader does not set half of it.
        if (element.kind != Value::Text)
            return std::nullopt;
        lines << QString::fromStdString(element.text);
    }
    return lines;
}

} // namespace

// Reads and writes the columns' own values (it may look at a column's
// assigned flags and the values behind them).
struct TColumnsStreamAccess {
    using Property = stream::Property<TColumnEx>;

    // The value an inheritable property would read without its own.
    template <class Get> static auto inheritedValue(TColumnEx& c, TColumnAssignedFlag flag, Get get)
    {
        // With the flag down the getter takes its fallback path and yields the inherited value.
        // The flag is raised again whatever it was before, so call this only for a flag that is
        // set. Working on the bits directly leaves the stored value alone, and auto makes the
        // result a copy that outlasts the switch.
        c.assigned_.reset(flag);
        auto value = get(c);
        c.assigned_.set(flag);
        return value;
    }
    // The own value's text when it is assigned and differs from the default.
    template <class T, class Get, class Text>
    static std::optional<std::string> own(TColumnEx& c, TColumnAssignedFlag flag, T value, Get get, Text text)
    {
        // The order of the tests matters: inheritedValue may run only once the flag is known to be
        // set. With an inherited width of 64, an own width of 64 gives no text and one of 100
        // gives "100".
        if (!c.Assigned(flag) || inheritedValue(c, flag, get) == value)
            return std::nullopt;
        return text(value);
    }

    // An inheritable enumeration, written by its value's name.
    template <class E, std::size_t N>
    static Property inheritedEnum(const char* name, TColumnAssignedFlag flag, E (*ownValue)(TColumnEx&),
                                  E (*get)(TColumnEx&), void (*set)(TColumnEx&, E),
                                  const char* const (&names)[N])
    {
        // The lambdas capture this pointer rather than the array, so the names must outlive the
        // property; the lists passed in are namespace constants. Callers name E explicitly because
        // a lambda converts to a function pointer only where no type has to be deduced from it.
        const char* const* list = names;
        return {name,
                [=](TColumnEx& c) {
                    return own(c, flag, ownValue(c), get, [list](E v) { return std::string(list[v]); });
                },
                [=](TColumnEx& c, const Value& v) {
                    // An unknown name gives no enumerator; the column then stays as it is and the
                    // false result reports the refusal.
                    const auto e = enumOf<E>(v, list, N);
                    if (e)
                        set(c, *e);
                    return e.has_value();
                }};
    }

    static std::vector<Property> makeProperties();
    // FieldName first (a column binds its field before the rest), then by name.
    static const std::vector<Property>& properties()
    {
        // The lambda is called on the spot, so building and sorting happen once, at the first use,
        // and later calls share the result.
        static const std::vector<Property> all = [] {
            std::vector<Property> sorted = makeProperties();
            std::stable_sort(sorted.begin(), sorted.end(), [](const Property& a, const Property& b) {
                // False sorts before true, so the pair for FieldName comes ahead of all the
                // others. Among the rest a name precedes its own extensions: Font before
                // Font.Color, and a row's Value before its Value.LowBound, which needs the array
                // already set.
                return std::pair(a.name != "FieldName", a.name) < std::pair(b.name != "FieldName", b.name);
            });
            return sorted;
        }();
        return all;
    }
};

namespace {

using Access = TColumnsStreamAccess;

} // namespace

// Lists the properties in no binding order, since properties() sorts them afterwards. The three
// local helpers cover the shapes that recur: a column's inheritable boolean, a title's, and a list
// of texts. Writers look at the stored fields directly, while readers go through the public
// setters, which raise the flags and report changes.
std::vector<TColumnsStreamAccess::Property> TColumnsStreamAccess::makeProperties()
{
    // The member pointer reads the column's own stored value, whereas get gives the value in
    // effect. The writer needs both, because own() compares the stored value with what get returns
    // while the flag is down.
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
    // The same as boolFlag for a value kept in the title. It is separate because the member
    // pointer belongs to another class, while the flag still sits on the column.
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
    auto list = [](const char* name, std::unique_ptr<QStringList> TColumnEx::*member,
                   void (*set)(TColumnEx&, const QStringList&)) {
        return Property{name,
                        [=](TColumnEx& c) {
                            const auto& lines = c.*member;
                            // A list that was never created and an empty one both leave no line.
                            // Arguments are evaluated even when the condition is false, so the
                            // inner test is what keeps a null pointer from being dereferenced.
                            return unlessDefault(lines && !lines->isEmpty(), lines ? listText(*lines) : "");
                        },
                        [=](TColumnEx& c, const Value& v) {
                            const auto lines = linesOf(v);
                            if (lines)
                                set(c, *lines);
                            return lines.has_value();
                        }};
    };
    std::vector<Property> all = {
        {"FieldName", [](TColumnEx& c) { return unlessDefault(!c.fieldName_.empty(), quoted(c.fieldName_)); },
         [](TColumnEx& c, const Value& v) {
             // Just a text is accepted here. A bare word or a number returns false and leaves the
             // column's field name as it was.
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
        boolProperty<TColumnEx>(
            "AutoFitColWidth", true, [](TColumnEx& c) { return c.AutoFitColWidth(); },
            [](TColumnEx& c, bool b) { c.SetAutoFitColWidth(b); }),
        {"ButtonStyle",
         [](TColumnEx& c) { return unlessDefault(c.buttonStyle_ != cbsAuto, kButtonStyles[c.buttonStyle_]); },
         [](TColumnEx& c, const Value& v) {
             // This property has no flag or inherited value: it is written whenever the style is
             // not cbsAuto.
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
             // The getter passed here returns the inherited colour, since own() calls it with the
             // flag down.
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
        intProperty<TColumnEx>(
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
        intProperty<TColumnEx>(
            "DropDownWidth", 0, [](TColumnEx& c) { return c.DropDownWidth; },
            [](TColumnEx& c, int i) { c.DropDownWidth = i; }),
        boolFlag(
            "EndEllipsis", cvEndEllipsis, &TColumnEx::endEllipsis_,
            [](TColumnEx& c) { return c.EndEllipsis(); }, [](TColumnEx& c, bool b) { c.SetEndEllipsis(b); }),
        {"Font", [](TColumnEx& c) { return unlessDefault(c.Assigned(cvFont), fontText(c.Font().qfont())); },
         [](TColumnEx& c, const Value& v) {
             // The writer above tests the flag alone, so an own font is stored even when it equals
             // the inherited one. Its colour is not part of a QFont and travels as Font.Color.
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
             // A whole number without a fraction is parsed as another kind and refused, so the
             // writer has to give even 2.0 in a form that reads as a float.
             if (v.kind == Value::Float)
                 c.Increment = v.real;
             return v.kind == Value::Float;
         }},
        list("KeyList.Strings", &TColumnEx::keyList_,
             [](TColumnEx& c, const QStringList& lines) { c.SetKeyList(lines); }),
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
        intProperty<TColumnEx>(
            "MaxWidth", 0, [](TColumnEx& c) { return c.MaxWidth(); },
            [](TColumnEx& c, int i) { c.SetMaxWidth(i); }),
        intProperty<TColumnEx>(
            "MinWidth", 0, [](TColumnEx& c) { return c.MinWidth(); },
            [](TColumnEx& c, int i) { c.SetMinWidth(i); }),
        intProperty<TColumnEx>(
            "NotInKeyListIndex", -1, [](TColumnEx& c) { return c.NotInKeyListIndex(); },
            [](TColumnEx& c, int i) { c.SetNotInKeyListIndex(i); }),
        list("PickList.Strings", &TColumnEx::pickList_,
             [](TColumnEx& c, const QStringList& lines) { c.PickList() = lines; }),
        boolFlag(
            "ReadOnly", cvReadOnly, &TColumnEx::readOnly_, [](TColumnEx& c) { return c.ReadOnly(); },
            [](TColumnEx& c, bool b) { c.SetReadOnly(b); }),
        intProperty<TColumnEx>(
            "Tag", 0, [](TColumnEx& c) { return c.Tag; }, [](TColumnEx& c, int i) { c.Tag = i; }),
        inheritedEnum<ui::TAlignment>(
            "Title.Alignment", cvTitleAlignment, [](TColumnEx& c) { return c.Title().alignment_; },
            [](TColumnEx& c) { return c.Title().Alignment(); },
            [](TColumnEx& c, ui::TAlignment a) { c.Title().SetAlignment(a); }, kAlignments),
        {"Title.Caption",
         [](TColumnEx& c) {
             // An unassigned caption is the field's display name or, without a field, the field
             // name. An own caption that merely repeats it therefore gives no line.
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
             // A value that is not an integer leaves the title's colour and its flag alone.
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
             // As with the column's font, being assigned is enough to be stored; there is no
             // comparison with the grid's title font.
             return unlessDefault(c.Assigned(cvTitleFont), fontText(c.Title().Font().qfont()));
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
             // The hint is a plain member with no flag, so an empty one stands for none and
             // nothing has to be notified.
             if (v.kind == Value::Text)
                 c.Title().Hint = v.text;
             return v.kind == Value::Text;
         }},
        intProperty<TColumnEx>(
            "Title.ImageIndex", -1, [](TColumnEx& c) { return c.Title().ImageIndex(); },
            [](TColumnEx& c, int i) { c.Title().SetImageIndex(i); }),
        inheritedEnum<TTextOrientationEx>(
            "Title.Orientation", cvTitleOrientation, [](TColumnEx& c) { return c.Title().orientation_; },
            [](TColumnEx& c) { return c.Title().Orientation(); },
            [](TColumnEx& c, TTextOrientationEx o) { c.Title().SetOrientation(o); }, kOrientations),
        intProperty<TColumnEx>(
            "Title.SortIndex", 0, [](TColumnEx& c) { return c.Title().SortIndex(); },
            [](TColumnEx& c, int i) { c.Title().SetSortIndex(i); }),
        {"Title.SortMarker",
         [](TColumnEx& c) {
             const TSortMarkerEx m = c.Title().SortMarker();
             return unlessDefault(m != smNoneEx, kSortMarkers[m]);
         },
         [](TColumnEx& c, const Value& v) {
             // Marker and index are two separate properties that describe one state. While the
             // grid loads, both setters take the stored values without renumbering; on a column
             // without a grid the marker is kept and the index setter does nothing.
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
        boolProperty<TColumnEx>(
            "Visible", true, [](TColumnEx& c) { return c.Visible(); },
            [](TColumnEx& c, bool b) { c.SetVisible(b); }),
        {"Width",
         [](TColumnEx& c) {
             // The conversion is wrapped in a lambda because std::to_string is overloaded and its
             // bare name would not tell own() which version to use.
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

    // Edit buttons and footers are lists of objects, so each is stored as a nested collection with
    // a table of its own. Those tables are static and outlive the entries that use them.
    all.push_back(collectionProperty<TColumnEx, TEditButtonEx>(
        "EditButtons", [](TColumnEx& c) -> TEditButtonsEx& { return c.EditButtons(); },
        editButtonProperties()));
    all.push_back(collectionProperty<TColumnEx, TColumnFooterEx>(
        "Footers", [](TColumnEx& c) -> TColumnFootersEx& { return c.Footers(); }, footerProperties()));
    // The single footer shares its table with the items of Footers, but its properties are added
    // to this list directly instead of forming a collection.
    addPartProperties<TColumnEx, TColumnFooterEx>(
        all, "Footer", [](TColumnEx& c) -> TColumnFooterEx& { return c.Footer(); }, footerProperties());
    addPartProperties<TColumnEx, TSpecRowEx>(
        all, "DropDownSpecRow", [](TColumnEx& c) -> TSpecRowEx& { return c.DropDownSpecRow(); },
        specRowProperties());
    // The image list goes through a getter and a setter, so that assigning it runs the column's
    // own handling instead of just replacing a pointer.
    all.push_back(componentProperty<TColumnEx>(
        "ImageList", [](TColumnEx& c) { return c.ImageList(); },
        [](TColumnEx& c, ui::ImageList* images) { c.SetImageList(images); }));
    // The menu is not owned: a QPointer turns null by itself when the menu is destroyed, so
    // writing later does not meet a dangling pointer.
    all.push_back(componentProperty<TColumnEx>("PopupMenu",
                                               [](TColumnEx& c) -> QPointer<QMenu>& { return c.PopupMenu; }));
    // The reference in the return type is needed, as a plain lambda would hand out a copy of the
    // handler and an assignment to it would be lost.
    all.push_back(
        handlerProperty<TColumnEx>("OnEditButtonClick", [](TColumnEx& c) -> decltype(c.OnEditButtonClick)& {
            return c.OnEditButtonClick;
        }));
    all.push_back(
        handlerProperty<TColumnEx>("OnEditButtonDown", [](TColumnEx& c) -> decltype(c.OnEditButtonDown)& {
            return c.OnEditButtonDown;
        }));
    // This handler is reached through accessors, and the setter's parameter is its own copy, so it
    // can be moved on into the column.
    all.push_back(handlerProperty<TColumnEx>(
        "OnGetCellParams",
        [](TColumnEx& c) -> const TGetColCellParamsEventEx& { return c.OnGetCellParams(); },
        [](TColumnEx& c, TGetColCellParamsEventEx handler) { c.SetOnGetCellParams(std::move(handler)); }));
    all.push_back(handlerProperty<TColumnEx>(
        "OnNotInList", [](TColumnEx& c) -> TNotInListEventEx& { return c.OnNotInList; }));
    all.push_back(handlerProperty<TColumnEx>(
        "OnUpdateData", [](TColumnEx& c) -> TColCellUpdateDataEventEx& { return c.OnUpdateData; }));
    // The fonts' colours are kept beside their fonts.
    all.push_back(colorProperty<TColumnEx>(
        "Font.Color", [](TColumnEx& c) { return c.FontColor() != ui::clDefault; },
        [](TColumnEx& c) { return c.FontColor(); },
        [](TColumnEx& c, ui::Color color) { c.SetFontColor(color); }));
    // The default colour stands for no own colour and leaves no line. By name this entry sorts
    // directly behind Title.Font.
    all.push_back(colorProperty<TColumnEx>(
        "Title.Font.Color", [](TColumnEx& c) { return c.Title().FontColor() != ui::clDefault; },
        [](TColumnEx& c) { return c.Title().FontColor(); },
        [](TColumnEx& c, ui::Color color) { c.Title().SetFontColor(color); }));
    return all;
}

// The columns cannot be const, because comparing a value with its inherited one briefly lowers a
// flag on the column. One state collects the errors of the whole collection, and when there is one
// the text built so far is dropped, so callers do not get a partial result.
TColumnsStreamText TColumnsStream::WriteItems(TDBGridColumnsEx& columns)
{
    WriteState state;
    std::string text = writeCollection<TColumnEx>(
        columns.Count(), [&](int i) -> TColumnEx& { return columns[i]; }, Access::properties(), state,
        "Столбец");
    if (!state.error.empty())
        return {{}, state.error};
    return {std::move(text), {}};
}

// The name must be the one that Read passes to parseCollection. WriteItems leaves it out, so text
// from there needs this step before Read can take it.
std::string TColumnsStream::Named(const std::string& items)
{
    return "Columns = " + items + "\n";
}

TColumnsStreamText TColumnsStream::Write(TDBGridColumnsEx& columns)
{
    TColumnsStreamText items = WriteItems(columns);
    // After an error the text is left empty rather than wrapped, so it cannot be mistaken for a
    // valid, empty set of columns.
    if (items.error.empty())
        items.text = Named(items.text);
    return items;
}

// Replaces the columns instead of merging with them: text with no items leaves the grid with no
// columns. The result is empty on success; after a parse error or a refused value it holds the
// message, and the grid has not been touched.
std::string TColumnsStream::Read(TDBGridColumnsEx& columns, std::string_view text,
                                 const StreamNameLookup& lookup)
{
    const StoredCollection stored = parseCollection(text, "Columns");
    if (!stored.error.empty())
        return stored.error;
    // Every value is tried on columns of no grid first, so that a value no
    // property takes leaves the grid's columns as they were.
    TDBGridColumnsEx scratch(nullptr);
    // Each item gets a new spare column, so no value carries over from one item to the next, and
    // the first error ends the attempt.
    for (const StoredItem& item : stored.items)
        if (std::string error = readProperties(scratch.Add(), item, Access::properties(), lookup);
            !error.empty())
            return error;
    // Clearing and refilling form one update for the grid. No return may come between this call
    // and EndUpdate, or the update would stay open.
    columns.BeginUpdate();
    columns.Clear();
    // The result is not looked at again, since the same items have just passed through the same
    // table on the spare columns.
    for (const StoredItem& item : stored.items)
        readProperties(columns.Add(), item, Access::properties(), lookup);
    columns.EndUpdate();
    return {};
}

} // namespace vendrok::grid
