#pragma once

namespace vendrok::app {

// The characters that, typed anywhere in the table window, start a new
// search text: blank, digits, Latin and Cyrillic letters (with "ё" and "Ё")
// and the signs / * - + ! # $ % ^ & ( ) _ | № ; : ? ~ " ` @. The grid keeps
// the rest ("=", "." and so on) for itself.
bool isSearchCharacter(char32_t c);

} // namespace vendrok::app
