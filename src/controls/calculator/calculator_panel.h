#pragma once

#include "platform/ui/custom_control.h"

#include <array>

namespace vendrok::controls {

class TCalcButton;

// The calculator: 22 keys, a display text and one pending operation. Digits
// build the display text; an operator key applies the pending operator to the
// stored operand and the display value; "=" (or Enter, or "%") ends a
// calculation and offers its result. Division by zero, the reciprocal of 0
// and the square root of a negative number show "Error", which only "C"
// clears.
class TCalculatorPanel : public ui::CustomControl {
    Q_OBJECT

public:
    enum class State { First, Valid, Error };

    explicit TCalculatorPanel(QWidget* parent = nullptr);

    QString displayText() const { return text_; }
    State state() const { return state_; }
    // 0 in the error state, else the display text as a number.
    double displayValue() const;

    int precision() const { return precision_; }
    void setPrecision(int digits) { precision_ = digits; }
    bool beepOnError() const { return beepOnError_; }
    void setBeepOnError(bool on) { beepOnError_ = on; }

    // One key: a digit, the decimal separator (or "." or ","), "_" (change
    // sign), "+", "-", "*", "/", "%", "=", Enter, "Q" (square root), "R"
    // (reciprocal), backspace, "C" or Esc, Ctrl+C and Ctrl+V (characters 3
    // and 22).
    void ProcessCalcKey(QChar key);
    // A key from the keyboard: its key button is pressed visibly when there
    // is one.
    void CalcKeyPress(QChar key);

    void ShowNumber(double value);
    // Back to the first state with the given number and no pending operation.
    void resetTo(double value);

    TCalcButton* button(int tag) const;

signals:
    void OnError();
    void OnResult();
    void OnTextChange();
    void OnDisplayChange();
    // Before each key is processed; the key may be changed (connect directly).
    void OnCalcKey(QChar& key);

protected:
    virtual void DisplayTextChanged() { emit OnTextChange(); }
    void paint(QPainter& painter) override;

private:
    void setText(const QString& text);
    void FirstDigit();
    void Error();
    void Clear();
    int digitLimit() const { return std::max(2, precision_); }

    QString text_ = QStringLiteral("0");
    State state_ = State::First;
    QChar operator_;
    double operand_ = 0;
    int precision_ = 15;
    bool beepOnError_ = true;
    std::array<TCalcButton*, 22> buttons_{};
};

// The calculator's font: the system's message font, bold.
QFont calculatorFont();

} // namespace vendrok::controls
