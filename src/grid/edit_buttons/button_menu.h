#pragma once

class QMenu;
class QWidget;

namespace vendrok::grid {

// Pops the menu up under the button (its right edge at the button's right
// edge when the button reads right to left). While the menu shows, a press
// on the same button closes it and goes no further: the button does not
// take that press, which would open the menu again.
void PopupButtonMenu(QMenu& menu, QWidget& button);

} // namespace vendrok::grid
