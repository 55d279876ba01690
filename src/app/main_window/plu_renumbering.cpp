#include "app/main_window/plu_renumbering.h"

#include "scale/context/app_services.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"

#include <string>

namespace vendrok::app {

bool renumberGoods(scale::ScaleContext& ctx)
{
    scale::AppServices& services = ctx.services;
    if (!services.askYes("внимание",
                         "Пересчитать (установить) номера PLU по порядку ?\rПересчет будет только для "
                         "таблицы товаров, которая в памяти компьютера.\rАктуально для версии 1.5",
                         scale::AppWindow::GoodsEditor))
        return false;
    if (ctx.Records.goods().empty()) {
        services.ShowDialog(
            "внимание", "Нет данных по товарам в памяти,\rпроизведите чтение товаров из весов или из файла",
            scale::DialogIcon::Warning, scale::DialogButtons::Ok, true, scale::AppWindow::GoodsEditor);
        return false;
    }
    {
        scale::BusyGuard busy(ctx);
        const auto count = static_cast<std::int32_t>(ctx.Records.goods().size());
        services.setProgressLabel("1");
        services.SetGaugeRange(1, count);
        services.setGaugePercentText(true);
        const scale::ScaleModel model = services.connection().effectiveModel();
        // The records keep their places while they are numbered: the set is
        // sorted again only at the end.
        for (std::int32_t i = 1; i <= count; ++i) {
            ctx.Records.goodsToChange().update(static_cast<std::size_t>(i - 1),
                                               [i](scale::GoodsRecord& record) { record.PLU = i; });
            services.setProgressLabel(std::to_string(i));
            scale::ShowProgress(ctx, i, model);
            services.pumpEvents();
            if (ctx.AbortFlag != 0)
                break;
        }
    }
    ctx.Records.settleGoods();
    services.goodsRowsChanged(0);
    return true;
}

} // namespace vendrok::app
