/*
 * Runs either a range deletion or a totals reset, PLU by PLU, over the range typed in the window,
 * with a flag set by the opener choosing between them. Each showing words the window for the
 * chosen mode; the button checks the range, takes over the flag and asks the operator, and a yes
 * starts the scale work before the window closes. The flag is dropped both after a passed check
 * and on a close, so a later opening that does not set it deletes.
 */
#include "app/goods_deletion/tf_delete_goods.h"

#include "app/program/program.h"
#include "app/services/window_services.h"

#include "controls/edits/ex_spin_edit.h"
#include "scale/commands/cmd_delete_plu.h"
#include "scale/commands/cmd_delete_plu_range.h"
#include "scale/context/busy_state.h"
#include "scale/context/job_progress.h"
#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"
#include "scale/records/cmd_result.h"
#include "scale/session/scale_session.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <string>

namespace vendrok::app {

namespace {

// These texts are the deletion wording; showEvent sets the heading and the button again on each
// showing, so a changed wording has to be changed there too.
const RangeWindowKind kKind{
    .objectName = "F_DeleteGoods",
    .className = "TF_DeleteGoods",
    .firstBounds = {1, 3999},
    .lastBounds = {1, 4000},
    .typedDigits = 4,
    .heading = QStringLiteral("Удаление товаров из указанного диапазона"),
    .actionCaption = QStringLiteral("Удалить"),
    .lastNote = QStringLiteral("включительно"),
};

} // namespace

TF_DeleteGoods::TF_DeleteGoods(Program& program, QWidget* parent) : RangeWindow(program, parent, kKind) {}

void TF_DeleteGoods::showEvent(QShowEvent* event)
{
    // Both modes set all three texts, so the wording of an earlier zeroing does not stay for a
    // deletion.
    setWindowTitle(ZeroTotals ? QStringLiteral("Обнуление продаж товаров")
                              : QStringLiteral("Удаление товаров"));
    label1_->setText(ZeroTotals ? QStringLiteral("Обнуление продаж товаров")
                                : QStringLiteral("Удаление товаров из указанного диапазона"));
    button1_->setText(ZeroTotals ? QStringLiteral("Обнулить") : QStringLiteral("Удалить"));
    RangeWindow::showEvent(event);
}

void TF_DeleteGoods::closeEvent(QCloseEvent* event)
{
    // Closing without a passed range check must drop the mode as well, or the next opening would
    // inherit it.
    ZeroTotals = false;
    RangeWindow::closeEvent(event);
}

void TF_DeleteGoods::Button1Click()
{
    // A failed check returns before the flag is touched, so a corrected range still runs in the
    // same mode.
    if (!rangeTaken())
        return;
    const std::string from = first()->text().toStdString();
    const std::string to = last()->text().toStdString();
    // The local copy picks both the question and the action, as the flag itself is already cleared
    // when the question shows.
    const bool zeroing = ZeroTotals;
    ZeroTotals = false;
    const std::string question =
        zeroing ? "Обнулить в весах данные по итогам продаж товаров с " + from + " по " + to + " ?"
                : "Удалить из весов данные по товарам с " + from + " по " + to + " ?";
    if (program_.services().askYes("Внимание", question, scale::AppWindow::GoodsEditor)) {
        if (zeroing)
            zeroTotals(first()->GetIntValue(), last()->GetIntValue());
        else
            deleteGoods(first()->GetIntValue(), last()->GetIntValue());
    }
    close();
}

// One PLU after another; the first failure ends the run, and so does a stop,
// which the log then tells with the last PLU zeroed.
void TF_DeleteGoods::zeroTotals(std::int32_t from, std::int32_t to)
{
    scale::ScaleContext& ctx = program_.context();
    Run run(*this, true);
    ctx.Log.ClearLog();
    scale::BusyGuard busy(ctx);
    scale::ScaleSession session(ctx);
    for (std::int32_t plu = from; plu <= to; ++plu) {
        // Letting events in before each PLU gives a stop the chance to set AbortFlag before the
        // next command goes out.
        ctx.progress.pumpEvents();
        if (ctx.AbortFlag) {
            // With a range from 5 and a stop seen at PLU 8, the log names 7; seen at 5, nothing
            // was zeroed yet and no number is named.
            ctx.Log.LogLine(scale::LogError, plu == from ? std::string("Обнуление прервано пользователем.")
                                                         : "Обнуление прервано пользователем после PLU " +
                                                               std::to_string(plu - 1) + ".");
            return;
        }
        scale::CmdResult result;
        scale::CmdDeletePLUTotals(session, plu, result);
        // The PLUs before the failed one stay zeroed; nothing is rolled back.
        if (result.Error) {
            ctx.Log.LogLine(scale::LogError, result.Msg);
            return;
        }
    }
}

// The whole range goes out in a single call, so unlike zeroing there is no stop check between PLUs
// here.
void TF_DeleteGoods::deleteGoods(std::int32_t from, std::int32_t to)
{
    scale::ScaleContext& ctx = program_.context();
    Run run(*this, true);
    ctx.Log.ClearLog();
    scale::CmdResult result;
    scale::ScaleSession session(ctx);
    scale::CmdDeletePLURange(session, program_.writeMode(), from, to, result);
}

} // namespace vendrok::app
