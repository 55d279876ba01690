#pragma once

#include "scale/commands/write_mode.h"

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

// The main window's menu commands that send or delete whole sets. Each asks
// first; the uploads empty the log and write to the scale whatever the
// operator's write mode.

// "Выгрузить то&вар из памяти программы в весы"
void uploadAllGoods(scale::ScaleContext& ctx);
// "Выгрузить сооб&щения из памяти программы в весы": on the CL5000J family,
// whose messages travel with the goods, a warning says so instead.
void uploadAllMessages(scale::ScaleContext& ctx);
// "Выгрузить товар и сообщения из программы в весы": goods, then messages
// unless the operator stopped the goods upload.
void uploadGoodsAndMessages(scale::ScaleContext& ctx);

// "Удалить весь товар" and "Удалить все сообщения": on a CL5000 only (other
// models: nothing happens); memory is emptied once the deletion in mode
// succeeded.
void deleteAllGoods(scale::ScaleContext& ctx, scale::WriteMode mode);
void deleteAllMessages(scale::ScaleContext& ctx, scale::WriteMode mode);

} // namespace vendrok::exchange
