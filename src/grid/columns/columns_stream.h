#pragma once

#include "grid/columns/stream_names.h"

#include <string>
#include <string_view>

namespace vendrok::grid {

class TDBGridColumnsEx;

// A stream written, or why it could not be.
struct TColumnsStreamText {
    std::string text;
    std::string error; // the column and property that could not be written
};

// The columns of a grid as the stream property "Columns" of a stored window
// layout, in the text form of a collection:
//
//   Columns = <
//     item
//       FieldName = 'CODE'
//       Footers = <
//         item
//           ValueType = fvtSum
//         end>
//       PopupMenu = ColumnMenu
//       OnNotInList = CodeNotInList
//       Title.Caption = 'Товар|Код'
//       Width = 90
//     end>
//
// A column writes only what it holds of its own: an inheritable value when
// it is assigned and differs from what it would inherit (a font when it is
// assigned, a font's colour when it is set), any other value when it differs
// from its published default; its footers, extra edit buttons and the lookup
// list's first row likewise (a first row's key array that does not count
// from 0 adds its first index as Value.LowBound).
// Texts stay UTF-8 between quotes (a quote doubled); control characters go
// as #n outside them; a button's glyph goes as its pixels in hex.
//
// Components (image lists, pop-up menus) are written by their object name,
// events by the name their handler was bound under (namedHandler); one
// without a name cannot be written, and the write says which. Reading
// resolves the names through the lookup it is given; a name it does not
// know refuses the text with its line.
class TColumnsStream {
public:
    // "Columns = <...>" with every column of the collection.
    static TColumnsStreamText Write(TDBGridColumnsEx& columns);
    // Only "<...>", the items: what two collections are compared by.
    static TColumnsStreamText WriteItems(TDBGridColumnsEx& columns);
    // The items WriteItems wrote as the property "Columns".
    static std::string Named(const std::string& items);
    // Reads the text Write wrote: the collection is emptied and the stored
    // columns added. On text it cannot read it returns the reason, with the
    // line, and leaves the collection as it was; else an empty text.
    static std::string Read(TDBGridColumnsEx& columns, std::string_view text,
                            const StreamNameLookup& lookup = StreamNameLookup());
};

} // namespace vendrok::grid
