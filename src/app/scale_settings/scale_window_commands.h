#pragma once

namespace vendrok::app {

class Program;

// The main window's commands that open the settings, hot-key, range and
// deletion windows, with the refusals of models that cannot do what they
// ask. A shortcut may come before its menu was ever opened, so each tests the
// model itself.
namespace scale_window_commands {

// The selected scale is an LP 1.6(II) (or has no model chosen).
bool lp16Only(const Program& program);
// The selected scale is not an LP 1.5.
bool notLp15(const Program& program);

// "Считать товар из весов": the goods-range window, writing to the scale and
// memory while it shows.
void N14Click(Program& program);
// "Считать сообщения из весов": the message-range window; the CL5000J family
// is told that its messages come with the goods.
void N4Click(Program& program);
// The hot-key and settings windows.
void U1Click(Program& program);
void N34Click(Program& program);
// "Обнулить суммарный итог": clears the scale's sales totals after asking.
void J1Click(Program& program);
// The deletion window, zeroing sales totals (N35) or deleting goods (E1).
void N35Click(Program& program);
void E1Click(Program& program);

} // namespace scale_window_commands

} // namespace vendrok::app
