#pragma once

#include "grid/rtf/rich_text.h"

#include <string>

namespace vendrok::grid {

// The RTF document of a rich text, as its reader reads it back: one \pard
// paragraph per paragraph, each run a group with its formatting, colours
// in the colour table, font faces in the font table, characters outside
// ASCII as \uN?; lines end CR LF.
std::string richTextRtf(const RichText& text);

} // namespace vendrok::grid
