/*
 * Works out typed sums at once, left to right and without operator precedence, from a display
 * text, one operand and one pending operator. Key buttons and CalcKeyPress lead to ProcessCalcKey,
 * which edits the text itself for digits and goes through ShowNumber for computed values. In state
 * First the next digit starts a new number, in Valid one is being typed, and Error lasts until the
 * panel is cleared or reset.
 */
#include "controls/calculator/calculator_panel.h"

#include "controls/calculator/calc_button.h"
#include "controls/edits/number_text.h"
#include "platform/control_text_routines.h"
#include "platform/locale_settings.h"
#include "platform/number_format.h"
#include "platform/number_parse.h"
#include "platform/text_utils.h"
#include "platform/ui/beep.h"
#include "platform/ui/canvas.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>

#include <cmath>

namespace vendrok::controls {

namespace {

QString decimalSeparator()
{
    return QString::fromStdString(platform::programLocale().decimalSeparator);
}

constexpr char16_t backspace = 8;
constexpr char16_t escape = 27;
constexpr char16_t copyKey = 3;   // Ctrl+C
constexpr char16_t pasteKey = 22; // Ctrl+V

} // namespace

QFont calculatorFont()
{
    QFont font = QApplication::font("QMessageBox");
    font.setBold(true);
    return font;
}

TCalculatorPanel::TCalculatorPanel(QWidget* parent) : ui::CustomControl(parent)
{
    // Room for all keys: the rightmost end at 98 + 31 = 129, the lowest at 75 + 44 = 119.
    resize(131, 124);
    setFont(calculatorFont());
    for (int kind = 1; kind <= 22; ++kind) {
        auto* key = new TCalcButton(kind, this);
        key->setObjectName(QStringLiteral("CalcKey%1").arg(kind));
        buttons_[static_cast<size_t>(kind - 1)] = key;
        // The character is asked for at each click, so the decimal key follows the locale of that
        // moment.
        connect(key, &TExSpeedButton::OnClick, this, [this, key] { ProcessCalcKey(key->keyChar()); });
    }
}

TCalcButton* TCalculatorPanel::button(int tag) const
{
    return tag >= 0 && tag < 22 ? buttons_[static_cast<size_t>(tag)] : nullptr;
}

void TCalculatorPanel::paint(QPainter& painter)
{
    ui::fillRect(painter, rect(), ui::clBtnFace);
}

double TCalculatorPanel::displayValue() const
{
    if (state_ == State::Error)
        return 0;
    // A text that cannot be read as a number counts as 0.
    return platform::parseFloat(text_.trimmed().toStdString(), platform::programLocale().decimalSeparator)
        .value_or(0);
}

void TCalculatorPanel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    DisplayTextChanged();
}

void TCalculatorPanel::ShowNumber(double value)
{
    // An overflow is an error like a division by zero, never a text such
    // as "inf".
    if (!std::isfinite(value)) {
        Error();
        return;
    }
    const QString text = QString::fromStdString(
        platform::formatGeneral(value, digitLimit(), platform::programLocale().decimalSeparator));
    // Only a changed computed number raises OnDisplayChange; typed digits go straight to setText
    // and raise OnTextChange alone.
    if (text != text_) {
        setText(text);
        emit OnDisplayChange();
    }
}

void TCalculatorPanel::resetTo(double value)
{
    ShowNumber(value);
    state_ = State::First;
    operator_ = u'=';
}

void TCalculatorPanel::FirstDigit()
{
    // Does nothing while a number is being typed, so callers can run it before each edit.
    if (state_ == State::First) {
        state_ = State::Valid;
        setText(QStringLiteral("0"));
    }
}

void TCalculatorPanel::Error()
{
    // Set before the text, so that a handler of OnTextChange already finds the error state.
    state_ = State::Error;
    setText(QStringLiteral("Error"));
    if (beepOnError_)
        ui::beep();
    emit OnError();
}

void TCalculatorPanel::Clear()
{
    state_ = State::First;
    ShowNumber(0);
    operator_ = u'=';
}

void TCalculatorPanel::ProcessCalcKey(QChar key)
{
    key = key.toUpper();
    // In the error state a blank key takes the place of any key but C, and that is what OnCalcKey
    // handlers receive.
    if (state_ == State::Error && key != u'C')
        key = QChar();
    emit OnCalcKey(key);
    const QString separator = decimalSeparator();
    const char16_t k = key.unicode();

    if (QString(key) == separator || k == u'.' || k == u',') {
        FirstDigit();
        if (!text_.contains(separator))
            setText(text_ + separator);
    } else if (k == u'R' || k == u'Q') {
        // Reached only when an OnCalcKey handler has put a key back in.
        if (state_ == State::Error)
            return;
        // Set before the calculation, because Error() below must be able to replace it.
        state_ = State::First;
        const double v = displayValue();
        if ((k == u'R' && v == 0) || (k == u'Q' && v < 0))
            Error();
        else
            ShowNumber(k == u'R' ? 1 / v : std::sqrt(v));
    } else if (k >= u'0' && k <= u'9') {
        FirstDigit();
        // Dropping the lone "0" makes 0 then 5 read "5", not "05". A text with an exponent takes
        // no more digits.
        QString text = text_ == QStringLiteral("0") ? QString() : text_;
        if (!text.contains(u'E')) {
            // The minus sign is not counted but the separator is: at precision 15 a negative
            // number may have 16 characters.
            const int limit = digitLimit() + (text.startsWith(u'-') ? 1 : 0);
            if (text.size() < limit)
                text += key;
            else if (beepOnError_)
                ui::beep();
        }
        setText(text);
    } else if (k == backspace) {
        // After a result FirstDigit has already made the text "0", so backspace drops the whole
        // result. While typing, "12" becomes "1" and "-5" becomes "0", never a lone minus.
        FirstDigit();
        if (text_.size() == 1 || (text_.size() == 2 && text_.startsWith(u'-')))
            setText(QStringLiteral("0"));
        else
            setText(text_.chopped(1));
    } else if (k == u'_') {
        ShowNumber(-displayValue());
    } else if (k == u'+' || k == u'-' || k == u'*' || k == u'/' || k == u'%' || k == u'=' || k == u'\r') {
        // Without a number typed since the last operator there is nothing to apply: 5 + * only
        // changes the operator and keeps 5 as the operand.
        if (state_ == State::Valid) {
            state_ = State::First;
            double r = displayValue();
            const char16_t pending = operator_.unicode();
            // A percentage is of the operand for + and -: 200 + 10 % gives r = 200 * 10 / 100 = 20
            // and shows 220. For * and / it is a plain fraction: 200 * 10 % gives r = 0.1 and
            // shows 20.
            if (k == u'%') {
                if (pending == u'+' || pending == u'-')
                    r = operand_ * r / 100;
                else if (pending == u'*' || pending == u'/')
                    r = r / 100;
            }
            switch (pending) {
            case u'+':
                ShowNumber(operand_ + r);
                break;
            case u'-':
                ShowNumber(operand_ - r);
                break;
            case u'*':
                ShowNumber(operand_ * r);
                break;
            case u'/':
                if (r == 0)
                    Error();
                else
                    ShowNumber(operand_ / r);
                break;
            // Nothing is pending at the start or after "=", "%" or Enter; the typed number stands
            // and becomes the operand.
            default:
                break;
            }
        }
        // Stored before OnResult, so its handlers meet a finished calculation. After an error the
        // operand is 0.
        operator_ = key;
        operand_ = displayValue();
        if (k == u'\r' || k == u'%' || k == u'=')
            emit OnResult();
    } else if (k == u'C' || k == escape) {
        Clear();
    } else if (k == copyKey) {
        QApplication::clipboard()->setText(text_);
    } else if (k == pasteKey) {
        const QString clip = QApplication::clipboard()->text();
        if (clip.isEmpty())
            return;
        // An amount copied with its currency sign can then still be read as a number.
        const std::string plain =
            platform::ReplaceSubstr(clip.toStdString(), platform::programLocale().currencyString, "");
        const auto value = textToFloat(platform::trim(plain));
        if (value)
            ShowNumber(static_cast<double>(*value));
        else
            setText(QStringLiteral("0"));
    }
}

void TCalculatorPanel::CalcKeyPress(QChar key)
{
    int tag = -1;
    const char16_t k = key.unicode();
    // Esc maps to the C key and so clears an error too, whereas a raw Esc given to ProcessCalcKey
    // is blanked in that state.
    if (QString(key) == decimalSeparator() || k == u'.' || k == u',')
        tag = 11;
    else if (k == u'\r')
        tag = 19;
    else if (k == escape)
        tag = 21;
    else
        tag = static_cast<int>(TCalcButton::keyChars().indexOf(key.toUpper()));
    // A character without a key, such as Ctrl+C, has tag -1, finds no button and is processed
    // directly.
    if (TCalcButton* pressed = button(tag))
        pressed->PressAndClick();
    else
        ProcessCalcKey(key);
}

} // namespace vendrok::controls
