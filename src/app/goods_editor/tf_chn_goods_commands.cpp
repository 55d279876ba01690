/*
 * Moves one goods record between the editor's fields, goodsBuffer_ and the scale commands. A read
 * goes from CmdReadPLU into goodsBuffer_ and then through showRecord into the fields; a write goes
 * from the fields through fillBufferFromFields into CmdWritePLU, whose result replaces the buffer.
 * Deleting and clearing totals both finish with LoadGoods, so the window is filled afresh. The
 * commands share one order: leave if busy, ask, hold a closeAfterWork_ guard, clear the log, open
 * a session, run, show the status. The message picker and preview click work only on the message
 * number field.
 */
#include "app/goods_editor/tf_chn_goods.h"

#include "app/common/qt_text.h"
#include "app/common/settle_fields.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_editor/amount_to_int.h"
#include "app/goods_editor/editor_limits.h"
#include "app/goods_editor/goods_model_rules.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/program/program.h"
#include "app/services/window_services.h"
#include "app/table_window/tf_search.h"

#include "controls/dates/date_edit.h"
#include "controls/edits/currency_edit.h"
#include "controls/edits/ex_spin_edit.h"
#include "platform/date_time.h"
#include "platform/ui/timer.h"
#include "scale/commands/cmd_delete_plu.h"
#include "scale/commands/cmd_read_plu.h"
#include "scale/commands/cmd_write_plu.h"
#include "scale/context/scale_context.h"
#include "scale/records/record_text.h"
#include "scale/session/scale_session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace vendrok::app {

namespace {

// Pads with a leading zero to a minimum of two characters: 7 gives "07", while a longer number is
// kept whole.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// "hh:mm:ss dd.mm.yyyy "
QString totalsSince(platform::DateTime when)
{
    const auto t = platform::decodeDateTime(when);
    return twoDigits(t.hour) + u':' + twoDigits(t.minute) + u':' + twoDigits(t.second) + u' ' +
           twoDigits(t.day) + u'.' + twoDigits(t.month) + u'.' + QString::number(t.year) + u' ';
}

QString trimmedText(std::string_view text)
{
    return qtText(text).trimmed();
}

} // namespace

void TF_ChnGoods::LoadGoods()
{
    // A pending debounced load is cancelled first, since this call does its work.
    gdsUpdate_->stop();
    if (busy()) {
        gdsUpdate_->start(kEditorDebounceMs); // once the command in hand has ended
        return;
    }
    const CloseAfterWork::Work work(closeAfterWork_);
    goodsChanged_ = false;
    scale::ScaleContext& ctx = program_.context();
    ctx.Log.ClearLog();
    scale::GoodsRecord record;
    scale::ScaleSession session(ctx);
    scale::CmdReadPLU(session, program_.writeMode(), PLUNumber(), false, record);
    // The buffer takes the record whatever its Result says, so after a failed read it holds that
    // outcome and not the previous goods.
    goodsBuffer_ = record;

    const GoodsModelRules& r = rules();
    comboBox1_->setEnabled(r.logoEnabled);
    dateEdit1_->setEnabled(r.logoTextEnabled);
    edit2_->setEnabled(r.logoTextEnabled);
    button4_->setEnabled(r.deleteEnabled);
    button5_->setEnabled(r.clearTotalsOnLoad);

    showRecord(record);

    // Cleared a second time because filling the fields can run change handlers that set the mark
    // again; a freshly loaded record must not count as edited.
    goodsChanged_ = false;
    ShowCommandStatus(record.Result);
    // A zero erase date means there is no starting moment to name, so the title leaves it out.
    groupBox2_->setTitle(record.RO_DateErase == 0
                             ? QStringLiteral(" итоги по товару ")
                             : QStringLiteral(" итоги по товару с ") + totalsSince(record.RO_DateErase));
    mesUpdate_->start(kEditorDebounceMs);
}

void TF_ChnGoods::takeNumber(controls::TExSpinEdit* field, std::int64_t value, const QString& what,
                             QStringList& refused)
{
    // The value is compared while still 64 bits wide. Narrowing first would let 3000000000 wrap to
    // -1294967296 and be judged as a different number. A refused value sets the field to its
    // minimum, so the number of the previously shown record does not stay there.
    const scale::SpinBounds bounds{static_cast<std::int32_t>(field->MinValue()),
                                   static_cast<std::int32_t>(field->MaxValue())};
    if (value < bounds.min || value > bounds.max) {
        refused << outOfRangeNotice(what, value, bounds);
        field->SetIntValue(bounds.min);
        return;
    }
    field->SetIntValue(static_cast<std::int32_t>(value));
}

// The record's values into the fields. A value a field cannot hold is not
// clamped into it: the operator is told which ones were left out.
void TF_ChnGoods::showRecord(const scale::GoodsRecord& record)
{
    const GoodsModelRules& r = rules();
    // With this rule set, TypeGoods 2 selects entry 1, 3 selects entry 2 and anything else entry
    // 0; fillBufferFromFields reverses it by adding 1 to the index. Otherwise the alignment is
    // selected, and only if the list has such an entry, as an index past the end would leave
    // nothing selected.
    if (r.cl)
        cbTypeGoods_->setCurrentIndex(record.TypeGoods == 2 ? 1 : record.TypeGoods == 3 ? 2 : 0);
    else if (record.Align >= 0 && record.Align < comboBox3_->count())
        comboBox3_->setCurrentIndex(record.Align);

    QStringList refused;
    takeNumber(exSpinEdit2_, record.Code, QStringLiteral("Код товара"), refused);

    // The trimmed lines serve the single-line case and alignments 0 and 1, where LineMarker
    // between them shows where the name breaks. Alignment 2 joins the raw lines instead, keeping
    // their spaces and no marker, cut to 80 characters.
    const QString line1 = trimmedText(record.NameLine1);
    const QString line2 = trimmedText(record.NameLine2);
    if (line2.isEmpty())
        edit1_->setText(line1);
    else if (record.Align == 0 || record.Align == 1)
        edit1_->setText(line1 + u' ' + qtText(program_.context().LineMarker) + u' ' + line2);
    else if (record.Align == 2)
        edit1_->setText(qtText(record.NameLine1).append(qtText(record.NameLine2)).left(80));

    // Only images 0 to 2 that the list really contains are selected; 3 or more falls back to entry
    // 0.
    comboBox1_->setCurrentIndex(record.Image < 3 && record.Image < comboBox1_->count() ? record.Image : 0);
    ComboBox1Change();
    edit2_->setText(qtText(record.LabelImage));

    // A day count takes precedence over a date: LifeDays 30 selects entry 1 and blanks the date
    // even if LifeDate is set. Entry 2 needs zero days and a nonzero date, and entry 0 stands for
    // neither.
    if (record.LifeDays > 0) {
        comboBox2_->setCurrentIndex(1);
        takeNumber(exSpinEdit3_, record.LifeDays, QStringLiteral("Срок годности в днях"), refused);
        dateEdit1_->setText(QString());
    } else if (record.LifeDate == 0) {
        comboBox2_->setCurrentIndex(0);
        exSpinEdit3_->SetIntValue(0);
        dateEdit1_->setText(QString());
    } else {
        comboBox2_->setCurrentIndex(2);
        exSpinEdit3_->SetIntValue(0);
        dateEdit1_->SetDateValue(record.LifeDate);
    }

    takeNumber(exSpinEdit5_, record.MessageStr, QStringLiteral("Номер сообщения"), refused);
    takeNumber(exSpinEdit4_, record.GroupCode, QStringLiteral("Код группы"), refused);
    const auto takeAmount = [&](controls::TCurrencyEdit* field, std::int32_t units, long double scale,
                                const QString& what) {
        // The divisor is a long double, so the division keeps the fraction: price 1999 becomes
        // 19.99 and tare 1250 becomes 1.25. The divisor also picks the text form used when the
        // amount is refused.
        const long double value = units / scale;
        if (value < field->MinValue() || value > field->MaxValue()) {
            refused << what + QStringLiteral(" ") +
                           qtText(scale == 100 ? scale::PriceText(units) : scale::WeightText(units)) +
                           QStringLiteral(" вне допустимого диапазона.");
            field->SetValue(0);
            return;
        }
        field->SetValue(value);
    };
    takeAmount(currencyEdit2_, record.Tare, 1000, QStringLiteral("Тара"));
    takeAmount(currencyEdit1_, record.Price, 100, QStringLiteral("Цена"));

    // Qt emits no change signal when a combo box or line edit is given the value it already has,
    // so the handlers are called directly to bring the dependent controls in line with this
    // record.
    ComboBox1Change();
    ComboBox2Change();
    Edit2Change();

    label20_->setText(QString::number(record.RO_TtlCount));
    label21_->setText(qtText(scale::WeightText(record.RO_TtlWeight)));
    label22_->setText(qtText(scale::PriceText(record.RO_TtlSumma)));

    // Refusals are gathered and reported in one notice after all fields are filled, not one
    // message per field.
    if (!refused.isEmpty())
        notice(QStringLiteral("Внимание"),
               QStringLiteral("Значения товара не показаны в окне:\r") + refused.join(QLatin1Char('\r')),
               this);
}

void TF_ChnGoods::Button3Click()
{
    if (busy())
        return;
    if (!ask(QStringLiteral("Считать данные из весов по товару PLU: %1 ?").arg(PLUNumber())))
        return;
    // Replacing the text moves the caret to the end, so its position is saved and put back,
    // limited to the length of the new name.
    const int caret = edit1_->cursorPosition();
    LoadGoods();
    edit1_->setCursorPosition(std::min<int>(caret, edit1_->text().size()));
}

void TF_ChnGoods::fillBufferFromFields()
{
    // The buffer is updated in place: members not assigned below, such as the totals, keep what
    // the last read or write left in them.
    scale::GoodsRecord& g = goodsBuffer_;
    g.Result.Error = 0;
    g.PLU = PLUNumber();
    g.Code = exSpinEdit2_->GetIntValue();
    // The name is taken from the two line labels and not from edit1_, so the labels must already
    // show the current split when this runs.
    g.Name = (label4_->text() + label5_->text()).toStdString();
    g.NameLine1 = label4_->text().toStdString();
    g.NameLine2 = label5_->text().toStdString();
    // An empty selection has index -1; max turns it into 0 before the narrowing, which would
    // otherwise make it 255.
    g.Image = static_cast<std::uint8_t>(std::max(0, comboBox1_->currentIndex()));
    g.LabelImage = edit2_->text().toStdString();
    // The digit counts 2 and 3 match the divisors 100 and 1000 used by showRecord.
    g.Price = static_cast<std::int32_t>(AmountToInt(currencyEdit1_->GetValue(), 2));
    g.Tare = static_cast<std::int32_t>(AmountToInt(currencyEdit2_->GetValue(), 3));
    // At most one of the two shelf-life members leaves here nonzero, which is what showRecord
    // relies on to choose the entry again.
    switch (comboBox2_->currentIndex()) {
    case 1:
        g.LifeDate = 0;
        g.LifeDays = exSpinEdit3_->GetIntValue();
        break;
    case 2:
        // Drops any fraction of the date value: 45000.75 is stored as 45000.
        g.LifeDate = std::floor(dateEdit1_->GetDateValue());
        g.LifeDays = 0;
        break;
    default:
        g.LifeDate = 0;
        g.LifeDays = 0;
        break;
    }
    g.GroupCode = exSpinEdit4_->GetIntValue();
    g.MessageStr = exSpinEdit5_->GetIntValue();
    g.Align = std::max(0, comboBox3_->currentIndex());
    if (rules().cl)
        g.TypeGoods = static_cast<std::uint8_t>(std::max(0, cbTypeGoods_->currentIndex()) + 1);
}

void TF_ChnGoods::Button1Click()
{
    // The fields are settled before the question, so the name and PLU it quotes are those that
    // will be written.
    if (busy() || !settleFields(*this))
        return;
    writeAfterQuestion();
}

void TF_ChnGoods::writeAfterQuestion()
{
    if (ask(QStringLiteral("Записать данные по товару:\r\n PLU %1 - \"%2\" ?")
                .arg(PLUNumber())
                .arg(nameForQuestions()))) {
        const CloseAfterWork::Work work(closeAfterWork_);
        fillBufferFromFields();
        program_.context().Log.ClearLog();
        scale::GoodsRecord result;
        scale::ScaleSession session(program_.context());
        scale::CmdWritePLU(session, program_.writeMode(), goodsBuffer_, result);
        // The command's result replaces the buffer even on an error, while the fields keep the
        // typed values; the next write rebuilds the buffer from them.
        goodsBuffer_ = result;
        ShowCommandStatus(result.Result);
        // A write the scale refused keeps the changed mark: the fields still
        // hold what was typed, and closing asks again. A close asked for
        // during the write lets the window stay for the same reason.
        if (result.Result.Error != 0) {
            closeAfterWork_.drop();
            return;
        }
    }
    goodsChanged_ = false;
}

void TF_ChnGoods::Button4Click()
{
    if (busy() || !settleFields(*this))
        return;
    const std::int32_t plu = exSpinEdit1_->GetIntValue();
    if (!ask(QStringLiteral("Удалить из весов данные по товару:\r\n PLU %1 - \"%2\" ?")
                 .arg(plu)
                 .arg(nameForQuestions())))
        return;
    const CloseAfterWork::Work work(closeAfterWork_);
    // The status is a member that outlives the call, so an error from an earlier deletion is reset
    // before the command runs.
    DeleteStatus.Error = 0;
    program_.context().Log.ClearLog();
    scale::ScaleSession session(program_.context());
    scale::CmdDeletePLU(session, program_.writeMode(), plu, DeleteStatus);
    ShowCommandStatus(DeleteStatus);
    LoadGoods();
}

void TF_ChnGoods::Button5Click()
{
    if (busy())
        return;
    // CmdDeletePLUTotals takes no write mode, unlike the other commands, so memory-only mode has
    // to be turned away here, before any field is settled.
    if (program_.writeMode() == scale::WriteMode::MemoryOnly) {
        notice(QStringLiteral("Внимание"),
               QStringLiteral(
                   "Выполнение данной команды возможно только в режиме\r\"режим чтения/записи: в весы\""),
               this);
        return;
    }
    if (!settleFields(*this))
        return;
    if (!ask(QStringLiteral("Стереть итоговые данные по товару:\r\n PLU %1 - \"%2\" ?")
                 .arg(PLUNumber())
                 .arg(nameForQuestions())))
        return;
    const CloseAfterWork::Work work(closeAfterWork_);
    TotalsStatus.Error = 0;
    program_.context().Log.ClearLog();
    scale::ScaleSession session(program_.context());
    scale::CmdDeletePLUTotals(session, PLUNumber(), TotalsStatus);
    ShowCommandStatus(TotalsStatus);
    LoadGoods();
}

void TF_ChnGoods::Label24Click()
{
    if (busy())
        return;
    // With the box unchecked a click only checks it. With it checked, a number below 1 opens the
    // picker, and any other opens the message editor on that number and brings back the number its
    // field ends on.
    if (checkBox1_->isChecked()) {
        if (exSpinEdit5_->GetIntValue() < 1) {
            Button6Click();
        } else {
            TF_ChnMessage& editor = program_.F_ChnMessage();
            editor.ActivateMessage = exSpinEdit5_->GetIntValue();
            editor.exec();
            // Reset so that a later opening of the message editor does not start on this number.
            editor.ActivateMessage = 0;
            exSpinEdit5_->SetIntValue(editor.numberFieldValue());
            goodsChanged_ = true;
        }
    } else {
        checkBox1_->setChecked(true);
    }
    mesUpdate_->start(kEditorDebounceMs);
}

void TF_ChnGoods::Button6Click()
{
    scale::ScaleContext& ctx = program_.context();
    if (ctx.Records.messages().empty()) {
        program_.dialog().ShowDialog(QStringLiteral("внимание"),
                                     QStringLiteral("Список сообщений пуст,\rдля его создания загрузите "
                                                    "сообщения из весов\rили из файла."),
                                     scale::DialogIcon::Information, scale::DialogButtons::Ok, true, this);
        return;
    }
    // The pick is read straight after this call, so the table must have been closed by the time it
    // returns.
    program_.tables()->lists().ShowMessagesTable(true);
    const TF_Search& messages = program_.tables()->F_SearchMessages();
    // Only a pick with Enter takes the number; the rows carry it as their ID.
    if (messages.ResultChosen != PickResult::Picked)
        return;
    bool isNumber = false;
    // The ID is text: "12" is taken as 12, while "abc", "0" and "-3" leave the field unchanged.
    const int number = QString::fromStdString(messages.ResultID).toInt(&isNumber);
    if (!isNumber || number <= 0)
        return;
    exSpinEdit5_->SetIntValue(number);
    mesUpdate_->start(kEditorDebounceMs);
}

} // namespace vendrok::app
