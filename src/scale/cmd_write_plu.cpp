#include "scale/cmd_write_plu.h"

#include "scale/app_services.h"
#include "scale/goods_record.h"
#include "scale/row_refresh.h"
#include "scale/scale_context.h"

namespace vendrok::scale {

void CmdWritePLU(ScaleContext& ctx, const GoodsRecord& record, GoodsRecord& result)
{
    result = {};
    if (ctx.services.IsMemoryOnlyMode()) {
        result.Result.Msg = "Данные по Товару записаны в память программы.";
        RefreshGoodsRow(ctx, record, false);
        return;
    }
    // The exchange with the scale comes with the goods commands.
    result.Result.Error = 1;
    result.Result.Msg = "Запись товара в весы пока не поддерживается.";
}

} // namespace vendrok::scale
