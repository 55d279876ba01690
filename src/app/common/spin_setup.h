#pragma once

#include "scale/context/spin_bounds.h"

#include <cstdint>

class QWidget;

namespace vendrok::controls {
class TExSpinEdit;
}

namespace vendrok::app {

// A whole-number spin edit held within the bounds (both checked), showing the
// value; maxLength characters may be typed (0: as many as the maximum has
// digits).
controls::TExSpinEdit* makeSpinEdit(QWidget* parent, const char* name, scale::SpinBounds bounds,
                                    std::int32_t value, int maxLength = 0, std::int32_t increment = 1);

} // namespace vendrok::app
