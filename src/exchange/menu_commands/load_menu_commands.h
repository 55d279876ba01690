#pragma once

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

// The main window's menu commands that load data files. Each empties the log
// first and asks for the file through the open dialog.

// "&Открыть файл ": the file's goods and messages replace those in memory
// (after asking when memory holds some).
void openDataFile(scale::ScaleContext& ctx);

// "&Добавить из файла": after a confirmation, the file's goods and messages
// are added to memory, replacing those with the same numbers.
void appendDataFile(scale::ScaleContext& ctx);

} // namespace vendrok::exchange
