#pragma once

#include "platform/ui/enums.h"

class QWidget;

// Alignment of a control to an edge of its parent, as a splitter sees the
// controls beside it. Qt places widgets with layouts; a control states the
// edge it keeps to in its "Align" property (our controls publish one; any
// other widget gets it through setAlign()).
namespace vendrok::ui {

TAlign alignOf(const QWidget* control);
void setAlign(QWidget* control, TAlign align);

// Sets a control's height or width so that it stays so: a control that a
// layout places gets it as its fixed size, and the layout follows at once.
void setControlHeight(QWidget* control, int height);
void setControlWidth(QWidget* control, int width);

} // namespace vendrok::ui
