#pragma once

#include "grid/rtf/rich_text.h"

class QTextDocument;

namespace vendrok::grid {

// The rich text a text document holds: one paragraph per block, the
// formatting its RTF reader and writer carry (pictures and tables are not
// taken).
RichText richTextOf(const QTextDocument& document);

// Replaces the document's contents with the rich text.
void setRichText(QTextDocument& document, const RichText& text);

} // namespace vendrok::grid
