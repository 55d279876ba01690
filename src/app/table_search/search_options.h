#pragma once

#include "app/table_search/context_search.h"

namespace vendrok::app {

class TF_Search_Param;

// The options the search takes from the table window's options window; the
// window hands them over after F9 and at show.
SearchOptions searchOptionsFrom(const TF_Search_Param& window);

} // namespace vendrok::app
