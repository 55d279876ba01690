/*
 * Gives the panel no focus policy, so clicks and Tab pass it by.
 */
#include "controls/calculator/loc_calculator.h"

namespace vendrok::controls {

TLocCalculator::TLocCalculator(QWidget* parent) : TCalculatorPanel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

} // namespace vendrok::controls
