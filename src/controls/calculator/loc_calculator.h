#pragma once

#include "controls/calculator/calculator_panel.h"

namespace vendrok::controls {

// The calculator laid out for a drop-down window: it takes clicks but never
// the keyboard focus, which stays with the edit.
class TLocCalculator : public TCalculatorPanel {
    Q_OBJECT

public:
    explicit TLocCalculator(QWidget* parent = nullptr);
};

} // namespace vendrok::controls
