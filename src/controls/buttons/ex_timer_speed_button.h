#pragma once

#include "controls/buttons/ex_speed_button.h"

namespace vendrok::controls {

// A speed button in the old flat look that repeats its click while it is
// held: the arrows that move a calendar by a month or a year.
class TExTimerSpeedButton : public TExSpeedButton {
    Q_OBJECT

public:
    explicit TExTimerSpeedButton(QWidget* parent = nullptr);
};

} // namespace vendrok::controls
