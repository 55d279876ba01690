/*
 * Carries out menu commands on the goods and messages held in memory, and supplies the tests and
 * refusal messages that go with them. N3Click and N5Click look at the record set first, and either
 * explain that it is empty or call the window callback from RecordWindows. The other commands
 * build on the same callbacks: N111Click wraps the goods table in a temporary setting, and
 * PLU1Click renumbers and then goes through N3Click.
 */
#include "app/main_window/main_menu_commands.h"

#include "app/common/qt_text.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/main_window/plu_renumbering.h"
#include "app/main_window/record_windows.h"
#include "app/main_window/tform1.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include "scale/commands/command_skeleton.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"

namespace vendrok::app::main_menu_commands {

namespace {

// The editors open on the record they showed last: their own start number
// stays as it was.
constexpr std::int32_t kLastShown = 0;

} // namespace

void tell(Program& program, const QString& text)
{
    program.dialog().ShowDialog(QStringLiteral("Внимание"), text, scale::DialogIcon::Warning,
                                scale::DialogButtons::Ok, true, &program.Form1());
}

bool goodsHeld(const Program& program)
{
    return !program.context().Records.goods().empty();
}

bool messagesHeld(const Program& program)
{
    return !program.context().Records.messages().empty();
}

bool cl5000On(const Program& program)
{
    return program.services().connection().effectiveModel() == scale::ScaleModel::CL5000;
}

void refuseNotImplemented(Program& program)
{
    tell(program, qtText(scale::command_text::kNotImplemented));
}

void refuseNoGoods(Program& program)
{
    tell(program, QStringLiteral("В памяти программы нет данных по Товарам,\rвведите хотя бы один Товар "
                                 "(нажав Alt+G)."));
}

void refuseNoMessages(Program& program)
{
    tell(program, QStringLiteral("В памяти программы нет данных по Сообщениям,\rвведите хотя бы одно "
                                 "Сообщение (нажав Alt+M)."));
}

void N3Click(Program& program, const RecordWindows& windows)
{
    if (!goodsHeld(program))
        return refuseNoGoods(program);
    // Calling an empty std::function throws std::bad_function_call, so a callback nobody filled in
    // is skipped.
    if (windows.showGoodsTable)
        windows.showGoodsTable();
}

void N5Click(Program& program, const RecordWindows& windows)
{
    if (!messagesHeld(program))
        return refuseNoMessages(program);
    if (windows.showMessagesTable)
        windows.showMessagesTable();
}

// The goods lists carry the with-messages setting only while showGoodsTable runs, so rows built
// after that call returns would no longer get it.
void N111Click(Program& program, const RecordWindows& windows)
{
    // Cleared again however the table's showing ends. Each row reads its
    // message as a command of its own, and a stop must end the whole build.
    struct WithMessages {
        // Null when the program has no tables; both setWithMessages calls are then skipped.
        GoodsLists* lists;
        // Declared before the constructor body sets the flag, and destroyed after the destructor
        // body clears it, so it covers the whole time the flag is on.
        scale::StopRequestKept stopKept;
        explicit WithMessages(Program& p)
            : lists(p.tables() ? &p.tables()->lists() : nullptr), stopKept(p.context())
        {
            if (lists)
                lists->setWithMessages(true);
        }
        ~WithMessages()
        {
            if (lists)
                lists->setWithMessages(false);
        }
    } withMessages(program);
    if (windows.showGoodsTable)
        windows.showGoodsTable();
}

void N29Click(const RecordWindows& windows)
{
    if (windows.openGoodsEditor)
        windows.openGoodsEditor(kLastShown);
}

void N6Click(const RecordWindows& windows)
{
    if (windows.openMessageEditor)
        windows.openMessageEditor(kLastShown);
}

void PLU1Click(Program& program, const RecordWindows& windows)
{
    // True also after a stop partway, so the table then shows a partly renumbered set. On false,
    // nothing was renumbered and no table opens.
    if (renumberGoods(program.context()))
        N3Click(program, windows);
}

} // namespace vendrok::app::main_menu_commands
