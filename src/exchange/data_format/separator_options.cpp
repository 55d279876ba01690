#include "exchange/data_format/separator_options.h"

#include "platform/utf8.h"
#include "scale/context/program_options.h"
#include "scale/context/scale_context.h"

namespace vendrok::exchange {

void takeFieldSeparatorFromOptions(scale::ScaleContext& ctx, const scale::ProgramOptions& options)
{
    ctx.FieldSeparator = ";";
    if (!options.Separator.empty())
        ctx.FieldSeparator = platform::utf8Left(options.Separator, 1);
}

void takeLineMarkerFromOptions(scale::ScaleContext& ctx, const scale::ProgramOptions& options)
{
    if (!options.SepEnter.empty())
        ctx.LineMarker = platform::utf8Left(options.SepEnter, 1);
}

} // namespace vendrok::exchange
