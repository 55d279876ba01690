/*
 * Keeps a number and its editable text in step: typed, pasted or calculator text is parsed into
 * value_, and the text is rebuilt from value_ through LimitValue(). Keys pass keyPress() and
 * AcceptsChar() before they enter the text, settleValue() reads the finished text, and
 * paintEvent() draws the formatted value while the field is not being edited. value_ may lag
 * behind the text until ReadTextValue() runs, so code that rebuilds the text must first read any
 * typing it wants to keep. formatting_ marks guarded rewrites that change() ignores, and focused_
 * tells editing from display.
 */
#include "controls/edits/custom_num_edit.h"

#include "controls/calculator/popup_calculator.h"
#include "controls/edits/number_text.h"
#include "platform/locale_settings.h"
#include "platform/ui/beep.h"
#include "platform/ui/control_error.h"

#include <QEvent>

#include <cmath>

namespace vendrok::controls {

namespace {

QString localeText(const std::string& text)
{
    return QString::fromStdString(text);
}

QString decimalSeparator()
{
    return localeText(platform::programLocale().decimalSeparator);
}

QString thousandSeparator()
{
    return localeText(platform::programLocale().thousandSeparator);
}

// The keys a drop-down calculator takes while it is open (upper case).
const QString calculatorKeys = QStringLiteral("\b\r%*+,-./0123456789=CQR_");

// Places beyond what an extended float holds are not edited.
constexpr std::uint32_t maxEditPlaces = 18;

// The message of a value outside the range; each "%d" stands for a bound.
constexpr const char* rangeMessage = "Value must be between %d and %d";

ui::ConversionError notANumber(const QString& text)
{
    return ui::ConversionError("'" + text.toStdString() + "' is not a valid floating point value");
}

// One scope in which the control rewrites its own text.
struct Formatting {
    bool& flag;
    bool before;
    explicit Formatting(bool& f) : flag(f), before(f) { flag = true; }
    ~Formatting() { flag = before; }
};

// A small calculator in two states, enabled and disabled.
QImage calculatorGlyph()
{
    // Two 12-pixel cells lie side by side: the enabled outline covers columns 2 to 9, the disabled
    // one columns 14 to 21. The glyph count of 2 set in the constructor has to match this layout.
    QImage image(24, 12, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    for (int cell = 0; cell < 2; ++cell) {
        const QRgb ink = cell == 0 ? qRgb(0, 0, 0) : qRgb(128, 128, 128);
        const int x0 = cell * 12 + 2;
        for (int x = 0; x < 8; ++x) {
            image.setPixel(x0 + x, 1, ink);
            image.setPixel(x0 + x, 10, ink);
        }
        for (int y = 1; y <= 10; ++y) {
            image.setPixel(x0, y, ink);
            image.setPixel(x0 + 7, y, ink);
        }
        for (int x = 2; x < 6; ++x)
            image.setPixel(x0 + x, 3, ink);
        for (int y = 5; y <= 8; y += 3)
            for (int x = 2; x < 6; x += 3)
                image.setPixel(x0 + x, y, ink);
    }
    return image;
}

} // namespace

QString GroupThousands(const QString& text, bool grouping)
{
    if (!grouping)
        return text;
    // A leading sign stays outside the grouping, or "-123456" would become "-,123,456".
    const qsizetype start = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    qsizetype end = text.size();
    const qsizetype point = text.indexOf(decimalSeparator(), start);
    if (point >= 0)
        end = point;
    const qsizetype exponent = text.indexOf(u'E', start, Qt::CaseInsensitive);
    if (exponent >= 0 && exponent < end)
        end = exponent;
    QString whole = text.mid(start, end - start);
    // Inserting from the right keeps the smaller indices valid. For "-1234567.5" the whole part is
    // "1234567"; separators go in at 4 and then at 1, giving "-1,234,567.5" with a comma and a
    // point as separators. The i > 0 test keeps "123" from getting a separator in front.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, thousandSeparator());
    return text.left(start) + whole + text.mid(end);
}

TCustomNumEdit::TCustomNumEdit(QWidget* parent) : TCustomComboEdit(parent)
{
    setMaxTextLength(0);
    // A virtual call from a constructor reaches this class's version, so the format starts as
    // ",0.##" even in a derived class that overrides DefaultFormatText().
    displayFormat_ = DefaultFormatText();
    setText(QString());
    QLineEdit::setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setDefaultGlyphCount(2);
    RefreshEditText();
    setGlyphKind(gkDefault);
    setButtonWidth(21);
}

QImage TCustomNumEdit::DefaultGlyphBitmap() const
{
    static const QImage glyph = calculatorGlyph();
    return glyph;
}

// ---- the value

long double TCustomNumEdit::LimitValue(long double value, bool raiseOnError) const
{
    long double x = value;
    if (decimalPlaceRound_) {
        const long double d = decimalPlaces_;
        // Giving the bias the value's own sign makes the truncation round halves away from zero:
        // with 2 places, 1.005 is scaled to 100.5, raised to 101.00000001 and cut to 101, so 1.01,
        // and -1.005 gives -1.01.
        const long double sign = x > 0 ? 1 : (x < 0 ? -1 : 0);
        // The bias is a little above one half, as the places were always
        // rounded that way.
        x = std::trunc(x * std::exp(d * std::log(10.0L)) + sign * 0.50000001L) *
            std::exp(-d * std::log(10.0L));
    }
    const long double rounded = x;
    if (minValue_ != maxValue_) {
        // With the bounds in reverse order a zero one counts as unset: a minimum of 5 and a
        // maximum of 0 leave only the lower bound. Two nonzero reversed bounds, such as 10 and 5,
        // limit nothing.
        if (minValue_ < maxValue_) {
            if (x < minValue_)
                x = minValue_;
            else if (x > maxValue_)
                x = maxValue_;
        } else if (maxValue_ == 0) {
            if (x < minValue_)
                x = minValue_;
        } else if (minValue_ == 0) {
            if (x > maxValue_)
                x = maxValue_;
        }
    }
    // The comparison is with the rounded value, so rounding alone does not raise; a bound must
    // have moved the number.
    if (raiseOnError && x != rounded) {
        std::string message = rangeMessage;
        const int places = static_cast<int>(std::min(decimalPlaces_, maxEditPlaces));
        message.replace(message.find("%d"), 2, formatFixed(minValue_, places));
        message.replace(message.find("%d"), 2, formatFixed(maxValue_, places));
        throw ui::RangeError(message);
    }
    return x;
}

long double TCustomNumEdit::GetValue()
{
    try {
        ReadTextValue();
    } catch (const std::exception&) {
        value_ = minValue_;
    }
    return value_;
}

void TCustomNumEdit::SetValue(long double value)
{
    // NaN and the infinities are ignored and leave both value and text as they were.
    if (!std::isfinite(value))
        return;
    value_ = LimitValue(value, false);
    RefreshEditText();
    update();
}

void TCustomNumEdit::ReadTextValue()
{
    const auto value = textToFloat(NormalizeNumberText(text().toStdString()));
    if (!value)
        throw notANumber(text());
    value_ = LimitValue(*value, false);
}

void TCustomNumEdit::CheckRangeOnExit()
{
    if (!checkOnExit_)
        return;
    const auto value = textToFloat(NormalizeNumberText(text().toStdString()));
    if (!value)
        throw notANumber(text());
    LimitValue(*value, true);
}

void TCustomNumEdit::setTextProperty(const QString& text)
{
    if (isLoading())
        return;
    // Parsing comes before any assignment, so a refused text leaves the value and the shown text
    // unchanged.
    const auto value = textToFloat(NormalizeNumberText(text.toStdString()));
    if (!value)
        throw notANumber(text);
    value_ = LimitValue(*value, false);
    RefreshEditText();
    update();
}

void TCustomNumEdit::Clear()
{
    setTextProperty(QString());
}

void TCustomNumEdit::Reset()
{
    RefreshEditText();
    SelectAllText();
}

// ---- texts

void TCustomNumEdit::setEditText(const QString& text)
{
    if (text != this->text())
        setText(text);
}

void TCustomNumEdit::RefreshEditText()
{
    // Two places give the pattern "0.##" and none gives "0". Unlike the default display format it
    // has no thousands separator, so the user edits a plain number.
    const std::uint32_t places = std::min(decimalPlaces_, maxEditPlaces);
    std::string format = "0";
    if (places > 0)
        format += "." + std::string(places, '#');
    if (value_ == 0 && zeroEmpty_)
        setEditText(QString());
    else
        setEditText(QString::fromStdString(formatByPattern(format, LimitValue(value_, false))));
}

QString TCustomNumEdit::FormatNumber(long double value) const
{
    if (!displayFormat_.isEmpty())
        return QString::fromStdString(formatByPattern(displayFormat_.toStdString(), value));
    return QString::fromStdString(formatGeneralText(value));
}

QString TCustomNumEdit::DisplayText() const
{
    return FormatNumber(value_);
}

void TCustomNumEdit::ReformatWhileEditing()
{
    Formatting formatting(formatting_);
    QString t = text();
    // A lone minus is the start of a negative number, not yet one to parse, and stays as typed.
    const bool empty = t.isEmpty() || t == QStringLiteral("-");
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    if (!empty)
        t = GroupThousands(QString::fromStdString(NormalizeNumberText(t.toStdString())),
                           displayFormat_.contains(u','));
    // The caret moves by the change in length, which must be measured before setText() replaces
    // the old text: "1234" with the caret at 4 becomes "1,234" with it at 5.
    const int growth = static_cast<int>(t.size() - text().size());
    setText(t);
    if (hasFocus())
        setCursorPosition(start + growth);
}

bool TCustomNumEdit::AcceptsChar(QChar c) const
{
    const QString t = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const QString s = t.left(start) + c + t.mid(start + selectedText().size());
    const QString normal = QString::fromStdString(NormalizeNumberText(s.toStdString()));
    const qsizetype point = normal.indexOf(decimalSeparator());
    if (point >= 0) {
        const qsizetype exponent = normal.indexOf(u'E', 0, Qt::CaseInsensitive);
        // Counts the digits between the separator and the exponent or the end: with 2 places
        // allowed, "1.234" gives 5 - 1 - 1 = 3 and is refused, while "1.5E3" gives 3 - 1 - 1 = 1.
        const qsizetype places = (exponent > point ? exponent : normal.size()) - point - 1;
        if (places > static_cast<qsizetype>(decimalPlaces_))
            return false;
    }
    long double x = 0;
    if (!IsNumberText(normal.toStdString(), x))
        return false;
    // Only the sign is checked against the bounds. A number outside the range may be a step
    // towards a valid one, as 1 is on the way to 15 with a minimum of 10, so limiting waits until
    // the text is read.
    return !(minValue_ >= 0 && maxValue_ > 0 && x < 0);
}

// ---- properties

void TCustomNumEdit::setMinValue(long double value)
{
    if (value != minValue_) {
        minValue_ = value;
        SetValue(GetValue());
    }
}

void TCustomNumEdit::setMaxValue(long double value)
{
    if (value != maxValue_) {
        maxValue_ = value;
        SetValue(GetValue());
    }
}

void TCustomNumEdit::setDecimalPlaces(int places)
{
    const auto p = static_cast<std::uint32_t>(std::max(0, places));
    if (p == decimalPlaces_)
        return;
    decimalPlaces_ = p;
    value_ = LimitValue(value_, false);
    RefreshEditText();
    update();
}

void TCustomNumEdit::setDecimalPlaceRound(bool on)
{
    if (on == decimalPlaceRound_)
        return;
    decimalPlaceRound_ = on;
    value_ = LimitValue(value_, false);
    update();
}

void TCustomNumEdit::setDisplayFormat(const QString& format)
{
    if (format == displayFormat_)
        return;
    displayFormat_ = format;
    update();
    RefreshEditText();
}

void TCustomNumEdit::setZeroEmpty(bool on)
{
    if (on != zeroEmpty_) {
        zeroEmpty_ = on;
        RefreshEditText();
    }
}

void TCustomNumEdit::setBeepOnError(bool on)
{
    if (on != beepOnError_) {
        beepOnError_ = on;
        ConfigurePopup();
    }
}

void TCustomNumEdit::setAlignment(ui::TAlignment a)
{
    if (a != alignment_) {
        alignment_ = a;
        update();
    }
}

void TCustomNumEdit::setFormatOnEditing(bool on)
{
    if (on == formatOnEditing_)
        return;
    formatOnEditing_ = on;
    QLineEdit::setAlignment((on ? ui::toQtAlignment(alignment_) : Qt::AlignLeft) | Qt::AlignVCenter);
    if (!focused_)
        return;
    if (on) {
        ReformatWhileEditing();
    } else {
        // The grouped text is read before it is rebuilt, or digits typed since the last read would
        // be lost.
        ReadTextValue();
        RefreshEditText();
    }
}

void TCustomNumEdit::ConfigurePopup()
{
    if (popup() != nullptr)
        ConfigurePopupCalculator(popup(), 15, beepOnError_);
}

void TCustomNumEdit::TakePopupValue(const QVariant& value)
{
    std::optional<long double> number;
    if (value.typeId() == QMetaType::Double)
        number = value.toDouble();
    else
        number = textToFloat(NormalizeNumberText(value.toString().toStdString()));
    TCustomComboEdit::TakePopupValue(number ? QVariant(QString::fromStdString(formatGeneralText(*number)))
                                            : value);
    if (number)
        SetValue(LimitValue(*number, false));
}

// ---- keys, focus, paste

void TCustomNumEdit::keyPress(QChar& key)
{
    const QString separator = decimalSeparator();
    const QString thousands = thousandSeparator();
    // The thousands separator is kept from the calculator even when it is among the calculator's
    // keys, as a comma is. Nulling the key marks it as consumed.
    if (popupVisible() && popup() != nullptr && QString(key) != thousands &&
        (calculatorKeys.contains(key.toUpper()) || QString(key) == separator)) {
        popup()->popupKeyPress(key);
        key = QChar();
        return;
    }
    // A point typed in a locale with a decimal comma becomes a comma. A typed comma becomes the
    // decimal separator too, unless commas separate the thousands.
    if (key == u'.' || (key == u',' && thousands != QStringLiteral(",")))
        key = separator.front();
    TCustomComboEdit::keyPress(key);
    if (key.isNull())
        return;
    if (key.unicode() >= 32 && !AcceptsChar(key)) {
        key = QChar();
        if (beepOnError_)
            ui::beep();
    } else if (key.unicode() == 27) {
        Reset();
        key = QChar();
    }
}

void TCustomNumEdit::pasteFromClipboard()
{
    const QString old = text();
    TCustomComboEdit::pasteFromClipboard();
    try {
        ReadTextValue();
    } catch (const std::exception&) {
        setText(old);
        selectAll();
        if (isEnabled() && isVisible())
            setFocus(Qt::OtherFocusReason);
        if (beepOnError_)
            ui::beep();
    }
}

void TCustomNumEdit::doEnter()
{
    focused_ = true;
    update();
    {
        // The guard keeps change() from treating this switch of the text to its editing form as an
        // edit by the user.
        Formatting formatting(formatting_);
        RefreshEditText();
    }
    if (formatOnEditing_)
        ReformatWhileEditing();
    TCustomComboEdit::doEnter();
}

// The typed text read into the value: a text that is no number is refused,
// as one outside the range is with CheckOnExit. A field still being edited
// then shows the value taken (a number brought into the range), as a
// change of its text.
void TCustomNumEdit::settleValue()
{
    CheckRangeOnExit();
    ReadTextValue();
    if (focused_)
        RefreshEditText();
}

void TCustomNumEdit::doExit()
{
    // Cleared before the text is rebuilt, so change() does not group it as if it were still being
    // edited. The text comes from value_, so typing that has not been read by now is discarded.
    focused_ = false;
    update();
    RefreshEditText();
    setCursorPosition(0);
    TCustomComboEdit::doExit();
}

void TCustomNumEdit::change()
{
    // Without this test the setText() in ReformatWhileEditing() could lead back here and regroup
    // without end.
    if (formatting_)
        return;
    if (formatOnEditing_ && focused_)
        ReformatWhileEditing();
    TCustomComboEdit::change();
}

// ---- painting

void TCustomNumEdit::paintEvent(QPaintEvent* e)
{
    // While the calculator is open its own entry is painted in place of the value; the edit's
    // standard painting is asked for only when the field is focused and no calculator is open.
    const QString shown = popupVisible() && popup() != nullptr ? popup()->ValueText() : DisplayText();
    if (!PaintAlignedText(shown, alignment_, focused_ && !popupVisible()))
        TCustomComboEdit::paintEvent(e);
}

void TCustomNumEdit::changeEvent(QEvent* e)
{
    TCustomComboEdit::changeEvent(e);
    if ((e->type() == QEvent::EnabledChange && !focused_) || e->type() == QEvent::FontChange)
        update();
}

} // namespace vendrok::controls
