#pragma once

#include <string>
#include <string_view>

namespace vendrok::grid {

class TDBGridColumnsEx;

// The columns of a grid as the stream property "Columns" of a stored window
// layout, in the text form of a collection:
//
//   Columns = <
//     item
//       FieldName = 'CODE'
//       Title.Caption = 'Товар|Код'
//       Width = 90
//     end>
//
// A column writes only what it holds of its own: an inheritable value when
// it is assigned and differs from what it would inherit (a font when it is
// assigned), any other value when it differs from its published default.
// Texts stay UTF-8 between quotes (a quote doubled); control characters go
// as #n outside them. Not written: the references (image list, pop-up
// menu), the events, the footers, the extra edit buttons and the lookup
// list's first row.
class TColumnsStream {
public:
    // "Columns = <...>" with every column of the collection.
    static std::string Write(TDBGridColumnsEx& columns);
    // Only the items, as Write puts them between "<" and ">": what two
    // collections are compared by.
    static std::string WriteItems(TDBGridColumnsEx& columns);
    // Reads the text Write wrote: the collection is emptied and the stored
    // columns added. On text it cannot read it returns the reason, with the
    // line, and leaves the collection as it was; else an empty text.
    static std::string Read(TDBGridColumnsEx& columns, std::string_view text);
};

} // namespace vendrok::grid
