/*
 * Handles the menu items that open the tables. Each one calls GoodsLists, and refuse shows a
 * warning in place of a table that would have no rows.
 */
#include "app/goods_list/table_menu_commands.h"

#include "app/goods_list/goods_lists.h"

#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"

namespace vendrok::app {

namespace {

void refuse(scale::ScaleContext& ctx, const char* text)
{
    ctx.services.ShowDialog("Внимание", text, scale::DialogIcon::Warning, scale::DialogButtons::Ok, false,
                            scale::AppWindow::Main);
}

} // namespace

void N3Click(GoodsLists& lists)
{
    if (lists.context().GoodsSet.empty())
        refuse(lists.context(),
               "В памяти программы нет данных по Товарам,\rвведите хотя бы один Товар (нажав Alt+G).");
    else
        lists.ShowGoodsTable(false);
}

void N111Click(GoodsLists& lists)
{
    scale::ScaleContext& ctx = lists.context();
    // The flag is up just for the duration of this call, so ShowGoodsTable has to read it before
    // returning; the reset keeps the next N3Click from opening the table with messages.
    ctx.TableWithMessages = 1;
    lists.ShowGoodsTable(false);
    ctx.TableWithMessages = 0;
}

void N5Click(GoodsLists& lists)
{
    if (lists.context().MessageSet.empty())
        refuse(lists.context(),
               "В памяти программы нет данных по Сообщениям,\rвведите хотя бы одно Сообщение (нажав Alt+M).");
    else
        lists.ShowMessagesTable(false);
}

} // namespace vendrok::app
