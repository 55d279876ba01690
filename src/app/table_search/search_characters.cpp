/*
 * Decides by ranges and a list of signs whether a typed character starts a search.
 */
#include "app/table_search/search_characters.h"

#include <string_view>

namespace vendrok::app {

bool isSearchCharacter(char32_t c)
{
    if (c == U' ' || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
        return true;
    // Ё and ё lie outside the run from А to я in Unicode.
    if ((c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё')
        return true;
    constexpr std::u32string_view kSigns = U"/*-+!#$%^&()_|№;:?~\"`@";
    return kSigns.find(c) != std::u32string_view::npos;
}

} // namespace vendrok::app
