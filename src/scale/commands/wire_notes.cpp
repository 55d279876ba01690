/*
 * Turns an encoder's field notes into log lines, one for each cut text with its line number and
 * kept length, then one total for replaced characters, if any.
 */
#include "scale/commands/wire_notes.h"

#include "scale/commands/goods_texts.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/wire/wire_fields.h"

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
