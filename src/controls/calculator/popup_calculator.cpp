/*
 * Connects a calculator to the drop-down window of an edit. The edit's value comes in through
 * WriteValue and typed keys through popupKeyPress, and each change of the display text repaints
 * the editor. When the calculator reports a result, a valid number finishes the popup, while an
 * error leaves it open so that the user can clear it.
 */
#include "controls/calculator/popup_calculator.h"

#include "controls/calculator/loc_calculator.h"
#include "controls/edits/number_text.h"
#include "platform/ui/beep.h"
#include "platform/ui/canvas.h"

#include <QPainter>

namespace vendrok::controls {

TPopupCalculator::TPopupCalculator(QWidget* editor)
    : TPopupWindow(editor), calculator_(new TLocCalculator(this))
{
    resize(137, 127);
    setFont(calculatorFont());
    calculator_->setObjectName(QStringLiteral("Calculator"));
    calculator_->setPrecision(15);
    connect(calculator_, &TCalculatorPanel::OnTextChange, this, &TPopupCalculator::RepaintEditor);
    connect(calculator_, &TCalculatorPanel::OnResult, this, &TPopupCalculator::PopupResult);
}

void TPopupCalculator::resizeEvent(QResizeEvent*)
{
    // Inside the window's border and a raised bevel.
    calculator_->setGeometry(contentsRect().adjusted(1, 1, -1, -1));
}

void TPopupCalculator::paint(QPainter& painter)
{
    // The base paints first so that the bevel lies on top; resizeEvent leaves one pixel around the
    // calculator for it.
    TPopupWindow::paint(painter);
    QRect bevel = contentsRect();
    ui::frame3D(painter, bevel, ui::clBtnHighlight, ui::clBtnShadow);
}

QVariant TPopupCalculator::ReadValue()
{
    // An error is read as 0, with a beep if the calculator has it on.
    if (calculator_->state() == TCalculatorPanel::State::Error) {
        if (calculator_->beepOnError())
            ui::beep();
        return 0.0;
    }
    // Replaces the text as typed, such as "0.50", by the formatted number before it is read.
    calculator_->ShowNumber(calculator_->displayValue());
    return calculator_->displayValue();
}

void TPopupCalculator::WriteValue(const QVariant& value)
{
    // A null value or an unreadable text starts the calculator at 0. resetTo also drops an
    // operation left pending from an earlier use.
    std::optional<long double> number;
    if (!value.isNull())
        number = textToFloat(NormalizeNumberText(value.toString().toStdString()));
    calculator_->resetTo(number ? static_cast<double>(*number) : 0.0);
}

QString TPopupCalculator::ValueText()
{
    return calculator_->displayText();
}

void TPopupCalculator::popupKeyPress(QChar& key)
{
    calculator_->CalcKeyPress(key);
}

void TPopupCalculator::PopupResult()
{
    if (calculator_->state() == TCalculatorPanel::State::Error)
        return;
    calculator_->ShowNumber(calculator_->displayValue());
    FinishPopup(true);
}

void ConfigurePopupCalculator(TPopupWindow* window, int precision, bool beepOnError)
{
    // The cast also gives null for a null window, so callers need not check.
    auto* popup = dynamic_cast<TPopupCalculator*>(window);
    if (popup == nullptr)
        return;
    popup->calculator()->setPrecision(std::max(2, precision));
    popup->calculator()->setBeepOnError(beepOnError);
}

} // namespace vendrok::controls
