#pragma once

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

// The main window's menu commands that write data files. Each empties the
// log first, asks for the file through the save dialog and reports in the
// log; a set with nothing to write is refused with the "Нет данных" dialog.

// "Записать &Товар в файл"
void saveGoodsToFile(scale::ScaleContext& ctx);
// "Записать &Сообщения в файл"
void saveMessagesToFile(scale::ScaleContext& ctx);
// "Записать Товар &и Сообщения в один файл"
void saveGoodsAndMessagesToFile(scale::ScaleContext& ctx);

// "Записать параметры связи в файл": puts the current connection parameters
// at the top of a chosen file in place of any it held, keeping every other
// line (a file that does not exist gets the block alone; one that cannot be
// read is reported and left as it is).
void saveLinkParamsIntoFile(scale::ScaleContext& ctx);

// "сгенерировать параметры связи": shows the connection-parameter block in
// the log.
void logLinkParams(scale::ScaleContext& ctx);

} // namespace vendrok::exchange
