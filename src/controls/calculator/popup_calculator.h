#pragma once

#include "controls/edits/popup_window.h"

namespace vendrok::controls {

class TLocCalculator;

// The drop-down window of a numeric edit that holds a calculator. While it is
// open the edit shows the calculator's display text and passes the typed
// calculator keys to it; "=" (or Enter, or "%") closes it and the result goes
// into the edit.
class TPopupCalculator : public TPopupWindow {
    Q_OBJECT

public:
    explicit TPopupCalculator(QWidget* editor);

    TLocCalculator* calculator() const { return calculator_; }

    QVariant ReadValue() override;
    void WriteValue(const QVariant& value) override;
    QString ValueText() override;
    void popupKeyPress(QChar& key) override;

protected:
    void paint(QPainter& painter) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void PopupResult();

    TLocCalculator* calculator_;
};

// Sets a drop-down calculator's precision (at least 2) and beep flag; other
// windows are left alone.
void ConfigurePopupCalculator(TPopupWindow* window, int precision, bool beepOnError);

} // namespace vendrok::controls
