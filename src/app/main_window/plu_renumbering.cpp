/*
 * Numbers the goods in memory from 1 upwards in the order they are held, once the operator agrees
 * and there is something to number. The loop runs under a busy guard and pumps events on each
 * pass, which is how a stop request gets in. Sorting the set and telling the tables wait until the
 * loop is over.
 */
#include "app/main_window/plu_renumbering.h"

#include "scale/context/busy_state.h"
#include "scale/context/connection_settings.h"
#include "scale/context/job_progress.h"
#include "scale/context/operator_prompts.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/context/table_windows.h"

#include <string>

namespace vendrok::app {

bool renumberGoods(scale::ScaleContext& ctx)
{
    if (!ctx.prompts.askYes("внимание",
                            "Пересчитать (установить) номера PLU по порядку ?\rПересчет будет только для "
                            "таблицы товаров, которая в памяти компьютера.\rАктуально для версии 1.5",
                            scale::AppWindow::GoodsEditor))
        return false;
    if (ctx.Records.goods().empty()) {
        ctx.prompts.ShowDialog(
            "внимание", "Нет данных по товарам в памяти,\rпроизведите чтение товаров из весов или из файла",
            scale::DialogIcon::Warning, scale::DialogButtons::Ok, true, scale::AppWindow::GoodsEditor);
        return false;
    }
    {
        // Lives only for this inner block, so the busy state has ended before the set is settled
        // and the tables are told.
        scale::BusyGuard busy(ctx);
        const auto count = static_cast<std::int32_t>(ctx.Records.goods().size());
        ctx.progress.setProgressLabel("1");
        ctx.progress.SetGaugeRange(1, count);
        ctx.progress.setGaugePercentText(true);
        const scale::ScaleModel model = ctx.connectionSettings.connection().effectiveModel();
        // The records keep their places while they are numbered: the set is
        // sorted again only at the end.
        for (std::int32_t i = 1; i <= count; ++i) {
            // PLUs start at 1 and indexes at 0: with i = 3 the record at index 2 gets PLU 3.
            ctx.Records.goodsToChange().update(static_cast<std::size_t>(i - 1),
                                               [i](scale::GoodsRecord& record) { record.PLU = i; });
            ctx.progress.setProgressLabel(std::to_string(i));
            scale::ShowProgress(ctx, i, model);
            ctx.progress.pumpEvents();
            // Tested after the record is written, so a stop seen on pass 3 leaves three goods
            // renumbered.
            if (ctx.AbortFlag != 0)
                break;
        }
    }
    // Needed after a stop too, since the goods already numbered may be out of order.
    ctx.Records.settleGoods();
    ctx.tables.goodsRowsChanged(0);
    return true;
}

} // namespace vendrok::app
