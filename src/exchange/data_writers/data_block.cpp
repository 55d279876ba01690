/*
 * Builds the comment lines that data blocks have in common and sends a finished block on its way.
 * Collecting blocks in a target lets the caller gather several before anything is written to disk.
 */
#include "exchange/data_writers/data_block.h"

#include "exchange/data_format/data_file_output.h"
#include "scale/context/scale_context.h"
#include "scale/context/scale_list.h"
#include "scale/context/status_presentation.h"
#include "scale/log/log_level.h"

#include <iterator>

namespace vendrok::exchange {

std::vector<std::string> programCommentLines(const scale::ScaleContext& ctx)
{
    return {"// " + ctx.status.mainCaption() + " " + ctx.status.versionText(),
            "// \"" + ctx.scales.selectedScaleName() + "\" " + ctx.status.connectionLine()};
}

bool finishDataBlock(scale::ScaleContext& ctx, std::vector<std::string>&& block, std::string_view statusLine,
                     const std::string& fileName, std::vector<std::string>* target,
                     std::string_view savedText)
{
    ctx.Log.LogLine(scale::LogCommand, "Сформированы данные: " + std::string(statusLine));
    // With a target nothing is saved here, so fileName and savedText go unused and the result is
    // true.
    if (target) {
        // The lines are moved, not copied, behind those target already holds; block is spent
        // afterwards.
        target->insert(target->end(), std::make_move_iterator(block.begin()),
                       std::make_move_iterator(block.end()));
        return true;
    }
    return saveDataFile(ctx, fileName, block, savedText);
}

} // namespace vendrok::exchange
