/*
 * Writes one log note for each cut line, with its number and the characters kept, then passes the
 * replaced characters to logReplacedCharacters, so cuts are reported before replacements.
 */
#include "scale/wire_notes.h"

#include "scale/goods_texts.h"
#include "scale/log_level.h"
#include "scale/scale_context.h"
#include "scale/wire_fields.h"

#include <string>

namespace vendrok::scale {

void logFieldNotes(ScaleContext& ctx, const EncodedFields& fields)
{
    for (const FieldCut& cut : fields.cuts)
        ctx.Log.LogLine(LogNote, "Строка " + std::to_string(cut.line) + " обрезана до " +
                                     std::to_string(cut.kept) + " символов: длиннее весы не принимают.");
    logReplacedCharacters(ctx, fields.replaced);
}

} // namespace vendrok::scale
