#pragma once

#include "app/table_search/found_words_highlight.h"
#include "grid/cell_text/search_highlight.h"

namespace vendrok::app {

// The found words as the grid's cell writer marks them.
grid::SearchHighlight gridHighlight(const FoundWordsHighlight& highlight);

} // namespace vendrok::app
