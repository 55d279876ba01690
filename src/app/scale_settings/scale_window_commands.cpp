/*
 * Runs the main window's commands that act on the scale through a modal window or directly. Each
 * function takes the program, checks the connection's model or generation where it matters, sets
 * the flags its window reads, and then blocks in exec() until that window closes. Clearing the
 * totals is the exception: it opens no window of its own and talks to the scale here.
 */
#include "app/scale_settings/scale_window_commands.h"

#include "app/common/qt_text.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_deletion/tf_delete_goods.h"
#include "app/goods_range/tf_read_goods.h"
#include "app/hot_keys/tf_keys_plu.h"
#include "app/main_window/main_menu_commands.h"
#include "app/main_window/tform1.h"
#include "app/message_range/tf_read_messages.h"
#include "app/program/program.h"
#include "app/scale_settings/tf_setting.h"
#include "app/services/window_services.h"

#include "scale/commands/cmd_write_settings.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/app_services.h"
#include "scale/context/scale_context.h"
#include "scale/session/scale_session.h"

namespace vendrok::app::scale_window_commands {

namespace {

scale::ScaleModel model(const Program& program)
{
    return program.services().connection().effectiveModel();
}

using main_menu_commands::tell;

// True, after telling the operator, when the selected scale is an LP 1.5.
bool refusedForLp15(Program& program)
{
    if (model(program) != scale::ScaleModel::LP15)
        return false;
    main_menu_commands::refuseNotImplemented(program);
    return true;
}

} // namespace

bool lp16Only(const Program& program)
{
    return model(program) == scale::ScaleModel::LP16;
}

bool notLp15(const Program& program)
{
    return model(program) != scale::ScaleModel::LP15;
}

void N14Click(Program& program)
{
    // Scoped to this function: the forced mode lasts through exec() and ends when the window has
    // closed.
    TForm1::ForcedScaleMode mode(program.Form1());
    program.context().Log.ClearLog();
    // The window object outlives each showing, so the flag is set anew before every exec() from
    // here.
    program.F_ReadGoods().CloseAfterRead = false;
    program.F_ReadGoods().exec();
}

void N4Click(Program& program)
{
    // This test goes by protocol generation, not by model, and returns before the window or its
    // flag is touched.
    if (program.services().connection().generation() == scale::ProtocolGeneration::CL5000J) {
        tell(program,
             QStringLiteral("Данные по товару (сообщениям) загружаются для CL5000J(R), CL3000 вместе с "
                            "товаром,\rдля загрузки сообщений выполните загрузку товара."));
        return;
    }
    program.F_ReadMessages().CloseAfterRead = false;
    program.F_ReadMessages().exec();
}

void U1Click(Program& program)
{
    if (!refusedForLp15(program))
        program.F_KeysPLU().exec();
}

void N34Click(Program& program)
{
    if (!refusedForLp15(program))
        program.F_Setting().exec();
}

void J1Click(Program& program)
{
    if (refusedForLp15(program))
        return;
    if (!program.services().askYes("внимание", "Обнулить суммарный итог продаж по всем товарам ?",
                                   scale::AppWindow::GoodsEditor))
        return;
    // Reached only after a "yes": the log is emptied first, so it then holds this command alone,
    // and the session lives until the function returns.
    scale::ScaleContext& ctx = program.context();
    ctx.Log.ClearLog();
    scale::CmdResult result;
    scale::ScaleSession session(ctx);
    scale::CmdClearTotals(session, result);
}

void N35Click(Program& program)
{
    program.F_DeleteGoods().ZeroTotals = true;
    program.F_DeleteGoods().exec();
}

void E1Click(Program& program)
{
    program.F_DeleteGoods().exec();
}

} // namespace vendrok::app::scale_window_commands
