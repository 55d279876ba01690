#pragma once

namespace vendrok::grid {

// What a grid's selection holds: the clipboard and the selection model both
// speak of it.
enum TDBGridExSelectionType { gstNon, gstRecordBookmarks, gstRectangle, gstColumns, gstAll };

} // namespace vendrok::grid
