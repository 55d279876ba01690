#pragma once

#include "scale/commands/write_mode.h"

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

// The printable goods list: GoodsList.HTML in the program folder, made from
// the operator's template PechForm.html (or PechFormMess.html, which shows
// each goods item's message) over the goods set in its current order, then
// opened with the desktop's handler for HTML. A missing template, one
// without a row line, or an output that cannot be written is told in a
// dialog, and no list is opened. True when the list was written. The messages
// are read as mode says.
bool BuildPrintForm(scale::ScaleContext& ctx, scale::WriteMode mode, bool withMessages);

// "С&писок товаров (из формы PechForm.html)" and "Спис&ок товаров с
// сообщ-ми (из формы PechFormMess.html)": the goods sorted by group and name
// for the list, then back in the tables' order. Nothing with no goods.
void printGoodsList(scale::ScaleContext& ctx, scale::WriteMode mode, bool withMessages);

} // namespace vendrok::exchange
