/*
 * Reads a range of goods from the scale when the action button is clicked, then shows the goods
 * table if the opener's two flags allow it. Range checks, busy state and stored numbers come from
 * RangeWindow. Each path through Button1Click ends in finish, which closes the window.
 */
#include "app/goods_range/tf_read_goods.h"

#include "app/dialog/program_dialog.h"
#include "app/main_window/record_windows.h"
#include "app/main_window/tform1.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include "controls/edits/ex_spin_edit.h"
#include "scale/commands/cmd_read_plu_range.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/session/scale_session.h"

#include <QPushButton>

namespace vendrok::app {

namespace {

// The first number stops one short of the last one's limit, so even 89999 leaves a larger number
// to end on.
const RangeWindowKind kKind{
    .objectName = "F_ReadGoods",
    .className = "TF_ReadGoods",
    .firstBounds = {1, 89999},
    .lastBounds = {1, 90000},
    // Five digits, so that the last PLU a range may reach can be typed.
    .typedDigits = 5,
    .heading = QStringLiteral("Чтение товаров из указанного диапазона:"),
    .actionCaption = QStringLiteral("Прочитать"),
};

} // namespace

TF_ReadGoods::TF_ReadGoods(Program& program, QWidget* parent) : RangeWindow(program, parent, kKind)
{
    enterStartsAction = true;
    escapeCloses = true;
    button1_->setDefault(true);
}

void TF_ReadGoods::showEvent(QShowEvent* event)
{
    setWindowTitle(QStringLiteral("Чтение товаров"));
    RangeWindow::showEvent(event);
}

// Resets ShowTableAfterRead at each hide, so an opener that wants no table has to clear it before
// every showing. CloseAfterRead is not reset here.
void TF_ReadGoods::hideEvent(QHideEvent* event)
{
    ShowTableAfterRead = true;
    RangeWindow::hideEvent(event);
}

void TF_ReadGoods::Button1Click()
{
    scale::ScaleContext& ctx = program_.context();
    const auto finish = [this] { done(QDialog::Accepted); };
    if (!rangeTaken())
        return finish();
    if (ctx.Records.goods().size() > 0 &&
        !program_.dialog().askYes(QStringLiteral("внимание"),
                                  QStringLiteral("В программе уже есть данные по товару,\r\rпереписать их ?"),
                                  this)) {
        ctx.Log.LogLine(scale::LogError, "Отмена загрузки Товаров");
        return finish();
    }
    {
        // The block around this object matters: done is ignored while a Run lives, so finish has
        // to come after the closing brace. The stop button is enabled when CB_Break is off.
        Run run(*this, !program_.services().options().CB_Break);
        ctx.Log.ClearLog();
        // Declared after run and so destroyed before it: the session is gone by the time the
        // controls are enabled again.
        scale::ScaleSession session(ctx);
        scale::CmdReadPLURange(session, first()->GetIntValue(), last()->GetIntValue(), false);
        // The operator sees what was read; this window closes once the table did.
        if (!CloseAfterRead && ShowTableAfterRead) {
            if (const auto& show = program_.Form1().recordWindows().showGoodsTable)
                show();
        }
    }
    finish();
}

} // namespace vendrok::app
