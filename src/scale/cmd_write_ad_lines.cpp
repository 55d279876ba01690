#include "scale/cmd_write_ad_lines.h"

#include "scale/ad_lines_record.h"

namespace vendrok::scale {

void CmdWriteShopNameAndAdLines(ScaleContext&, const AdLinesRecord&, AdLinesRecord& result)
{
    // The exchange with the scale comes with the settings commands.
    result = {};
    result.Result.Error = 1;
    result.Result.Msg = "Запись строк рекламы в весы пока не поддерживается.";
}

} // namespace vendrok::scale
