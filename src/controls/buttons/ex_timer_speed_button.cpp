/*
 * Presets a TExSpeedButton with the bsWin31 style and its timer allowed.
 */
#include "controls/buttons/ex_timer_speed_button.h"

namespace vendrok::controls {

TExTimerSpeedButton::TExTimerSpeedButton(QWidget* parent) : TExSpeedButton(parent)
{
    setStyle(bsWin31);
    setAllowTimer(true);
}

} // namespace vendrok::controls
