#pragma once

#include <QString>

namespace vendrok::app {

class Program;
struct RecordWindows;

// The main window's own menu commands on the records in memory, and the
// tests by which the menus enable their items. A shortcut can come before
// its menu was ever opened, so a command whose item the menu would show
// disabled tells the operator why instead of doing nothing.
namespace main_menu_commands {

bool goodsHeld(const Program& program);
bool messagesHeld(const Program& program);
// The selected scale is a CL5000.
bool cl5000On(const Program& program);

// A warning ("Внимание") centred on the main window.
void tell(Program& program, const QString& text);
// "Ошибка! Не реализовано в данной версии весов."
void refuseNotImplemented(Program& program);
// Memory holds no goods (or no messages): the operator is told how to put
// some there.
void refuseNoGoods(Program& program);
void refuseNoMessages(Program& program);

// "Редактирование товаров / сообщений из памяти программы (весов)" and
// "Таблица товаров, с сообщениями".
void N3Click(Program& program, const RecordWindows& windows);
void N5Click(Program& program, const RecordWindows& windows);
void N111Click(Program& program, const RecordWindows& windows);
// The goods and message editors on the record they last showed.
void N29Click(const RecordWindows& windows);
void N6Click(const RecordWindows& windows);
// "П&еренумеровать номера PLU", then the goods table.
void PLU1Click(Program& program, const RecordWindows& windows);

} // namespace main_menu_commands

} // namespace vendrok::app
