#pragma once

#include "controls/buttons/ex_speed_button.h"

namespace vendrok::controls {

class TCustomComboEdit;

// The button inside a combo edit. A press while the edit's drop-down window
// is open closes the window (taking its value) and the click that follows is
// swallowed, so the same click does not open it again.
class TEditButton : public TExSpeedButton {
    Q_OBJECT

public:
    explicit TEditButton(TCustomComboEdit* editor, QWidget* parent);

    bool acceptOnClose() const { return acceptOnClose_; }
    void setAcceptOnClose(bool on) { acceptOnClose_ = on; }

    void Click() override;

protected:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos,
                   bool doubleClick) override;
    void paint(QPainter& painter) override;

private:
    TCustomComboEdit* editor_;
    bool noAction_ = false;
    bool acceptOnClose_ = true;
};

} // namespace vendrok::controls
