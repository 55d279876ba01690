#pragma once

#include "controls/form_storage/published_property.h"

#include <vector>

class QObject;

namespace vendrok::controls {

// Published properties of Qt's own widgets under the names settings files use
// (a check box's Checked, a combo box's ItemIndex, a label's Caption, any
// widget's Font, ...), for windows that build on plain Qt widgets. Our own
// controls publish theirs as Qt properties and need none of this.
std::vector<PropInfo> stockWidgetProperties(const QObject* object);

} // namespace vendrok::controls
