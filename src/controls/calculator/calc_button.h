#pragma once

#include "controls/buttons/ex_speed_button.h"

namespace vendrok::controls {

// One key of the calculator. Its kind (1 to 22) fixes its caption, the
// character it stands for, its place and its colour; its tag is kind - 1.
class TCalcButton : public TExSpeedButton {
    Q_OBJECT

public:
    TCalcButton(int kind, QWidget* parent);

    int kind() const { return kind_; }
    int tag() const { return kind_ >= 1 && kind_ <= 22 ? kind_ - 1 : -1; }
    // The character this key gives the calculator.
    QChar keyChar() const;

    // Key characters in tag order; the decimal key stands for the locale's
    // separator, the backspace key for character 8.
    static QString keyChars();

private:
    int kind_;
};

} // namespace vendrok::controls
