/*
 * Keeps at most one error window by remembering its handle; showing a box closes the remembered
 * one first.
 */
#include "exchange/server/mes_box.h"

#include "platform/date_format.h"
#include "scale/context/operator_prompts.h"
#include "scale/context/scale_context.h"

#include "platform/clock.h"

namespace vendrok::exchange {

std::string errorBoxTitle(platform::DateTime when, std::string_view caption)
{
    return platform::formatDateTime("hh:nn dd.mm.yy ", when) + std::string(caption);
}

void MesBox::ShowMesBox(std::string_view caption, std::string_view text)
{
    // This must come before the assignment, which would otherwise overwrite the old handle and
    // leave its window open.
    CloseMesBox();
    lastBox_ = ctx_.prompts.showErrorBox(errorBoxTitle(ctx_.clock.now(), caption), text);
}

void MesBox::CloseMesBox()
{
    if (lastBox_ == scale::kNoErrorBox)
        return;
    ctx_.prompts.closeErrorBox(lastBox_);
    // With the handle forgotten, a repeated call does nothing.
    lastBox_ = scale::kNoErrorBox;
}

} // namespace vendrok::exchange
