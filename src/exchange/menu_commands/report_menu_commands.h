#pragma once

#include "scale/commands/write_mode.h"
#include "scale/records/cmd_result.h"

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

// The main window's reports of the scale's state and settings: each empties
// the log, asks the scale and, when the command succeeded, saves the report
// page CAS_Res.html and shows it; a failed command leaves its red log line in
// the info window and the last page as it was.

// "&Текущее состояние весов" (also the connection test): gives the status
// command's outcome, which the windows keep.
scale::CmdResult reportScaleStatus(scale::ScaleContext& ctx);
// "&Заводские установки весов"
void reportFactorySettings(scale::ScaleContext& ctx);
// "&Чтение 2х строк рекламы"
void reportAdLines(scale::ScaleContext& ctx);
// "&Номера товаров на клавишах": the keys' goods names are read as mode says.
void reportHotKeys(scale::ScaleContext& ctx, scale::WriteMode mode);
// "Н&астройки пользователя"
void reportUserSettings(scale::ScaleContext& ctx);
// "&Итоги продаж, счетчики"
void reportTotals(scale::ScaleContext& ctx);
// "&Считать все данные": all six on one page, which is written whatever
// failed; a failed part shows its error heading.
void reportAllData(scale::ScaleContext& ctx, scale::WriteMode mode);

} // namespace vendrok::exchange
