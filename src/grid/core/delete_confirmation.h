#pragma once

#include <cstddef>
#include <string>

class QWidget;

namespace vendrok::grid {

// The question asked before rows are deleted, where the grid's options say
// deletes are confirmed: the selected rows, or the current record when fewer
// than two are selected.
const char* deleteRowsQuestion(std::size_t selectedRows);

// Asks `question` in a message box with OK and Cancel over the grid, the way
// every delete of the grid asks when no hook of its owner answers instead.
// True on OK; Cancel, Esc and closing the box answer no.
bool askInConfirmationBox(QWidget& grid, const std::string& question);

} // namespace vendrok::grid
