/*
 * Holds a number as the text of an edit field: reading parses the text by the value type, and
 * writing clamps the number, formats it and sets the text again. Steps from the buttons, arrow
 * keys and wheel meet in step(), which reports one change for each. Setters for bounds, checks,
 * decimals or the value type push the current value through SetValue, so the text follows them. A
 * focused float field with a display format shows a plain editing form, chosen by focused_, which
 * doEnter and doExit set before the text is rewritten.
 */
#include "controls/edits/ex_spin_edit.h"

#include "controls/edits/ex_spin_button.h"
#include "controls/edits/ex_up_down.h"
#include "controls/edits/number_text.h"
#include "platform/locale_settings.h"
#include "platform/ui/beep.h"
#include "platform/ui/control_error.h"
#include "platform/ui/dialog_keys.h"

#include <QStyle>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace vendrok::controls {

namespace {

QString localeDecimalSeparator()
{
    return QString::fromStdString(platform::programLocale().decimalSeparator);
}

// The message of a value outside the range; each "%d" stands for a bound.
constexpr const char* rangeMessage = "Value must be between %d and %d";

std::string rangeErrorText(const std::string& low, const std::string& high)
{
    std::string text = rangeMessage;
    text.replace(text.find("%d"), 2, low);
    text.replace(text.find("%d"), 2, high);
    return text;
}

// One scope in which the edit's own text changes raise no OnChange.
struct Changing {
    bool& flag;
    explicit Changing(bool& f) : flag(f) { flag = true; }
    // Clears the flag rather than restoring its earlier state, so these scopes must not be nested.
    ~Changing() { flag = false; }
};

} // namespace

TExSpinEdit::TExSpinEdit(QWidget* parent) : ui::MaskEdit(parent)
{
    setText(QStringLiteral("0"));
    RecreateButton();
    updateMinimumHeight();
}

TExSpinEdit::~TExSpinEdit()
{
    changing_ = true;
}

// ---- value

long double TExSpinEdit::GetValue() const
{
    const std::string t = text().toStdString();
    std::optional<long double> value;
    switch (valueType_) {
    case vtInteger:
        value = textToWholeNumber(t);
        break;
    case vtHex:
        value = hexToWholeNumber(t);
        break;
    case vtFloat:
        // A display format may have put thousand separators into the text, which have to go before
        // parsing; blank text then counts as 0 instead of the minimum.
        value = textToFloat(displayFormat_.isEmpty() ? t : NormalizeNumberText(t));
        break;
    }
    if (value)
        return *value;
    // Text that does not parse reads as the minimum, rounded for the whole-number types: with a
    // minimum of 2.5, the integer text "1+2" yields 2.
    return valueType_ == vtFloat ? minValue_ : roundWhole(minValue_);
}

void TExSpinEdit::SetValue(long double value)
{
    // Infinities and NaN leave the text as it is.
    if (!std::isfinite(value))
        return;
    const long double checked = CheckValue(value);
    std::string t;
    switch (valueType_) {
    case vtInteger:
        t = wholeNumberText(checked);
        break;
    case vtHex:
        t = hexNumberText(checked);
        break;
    case vtFloat:
        t = displayFormat_.isEmpty() ? formatFixedPrecision(checked, 15, decimal_)
                                     : formatByPattern(displayFormat_.toStdString(), checked);
        break;
    }
    setText(QString::fromStdString(t));
    RefreshFocusedText();
}

std::int32_t TExSpinEdit::GetIntValue() const
{
    const long double whole = std::trunc(GetValue());
    // NaN fails both comparisons below, and the limits are tested before the cast because
    // converting an out-of-range floating-point number to an integer is undefined.
    if (std::isnan(whole))
        return 0;
    if (whole >= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (whole <= static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

long double TExSpinEdit::CheckValue(long double value) const
{
    if (checkMin_ && value < minValue_)
        return minValue_;
    if (checkMax_ && value > maxValue_)
        return maxValue_;
    return value;
}

long double TExSpinEdit::CheckValueRange(long double value, bool raiseOnError) const
{
    const long double checked = CheckValue(value);
    // Clamping serves as the test: with checks on 0 to 100, 150 comes back as 100, differs from
    // the input and is refused. The message names both bounds even if just one is checked.
    if ((checkMin_ || checkMax_) && raiseOnError && checked != value)
        throw ui::RangeError(rangeErrorText(formatGeneralText(minValue_), formatGeneralText(maxValue_)));
    return checked;
}

void TExSpinEdit::RefreshFocusedText()
{
    if (valueType_ != vtFloat || !focused_ || displayFormat_.isEmpty())
        return;
    // Edited without grouping, with as many places as the field keeps.
    std::string pattern = "0";
    if (decimal_ > 0)
        pattern += "." + std::string(decimal_, '#');
    // The value is read back from the text, so places the display format dropped stay dropped:
    // 1.239 shown as 1.24 is edited as 1.24, even with three decimals.
    setText(QString::fromStdString(formatByPattern(pattern, GetValue())));
}

// ---- bounds and checks

void TExSpinEdit::setBound(long double& bound, bool& check, bool& follow, bool& otherCheck, bool otherFollow,
                           long double value)
{
    if (value == bound)
        return;
    const bool someBefore = minValue_ != 0 || maxValue_ != 0;
    // Tells, before the bound changes, whether its check matches what the bounds imply. If the
    // maximum's check was switched on by hand while both bounds were 0, setting the maximum to 100
    // leaves the minimum's check alone.
    const bool natural = bound != 0 || check == someBefore;
    const bool zeroChange = (bound == 0) != (value == 0);
    bound = value;
    // With both bounds 0 and both checks off, setting the maximum to 100 turns both checks on, so
    // a value of -5 becomes 0; setting it back to 0 turns both off again.
    if (zeroChange && follow) {
        const bool some = minValue_ != 0 || maxValue_ != 0;
        check = some;
        if (natural && otherFollow)
            otherCheck = some;
    }
    SetValue(GetValue());
}

void TExSpinEdit::setMinValue(long double value)
{
    setBound(minValue_, checkMin_, minFollowsBounds_, checkMax_, maxFollowsBounds_, value);
}

void TExSpinEdit::setMaxValue(long double value)
{
    setBound(maxValue_, checkMax_, maxFollowsBounds_, checkMin_, minFollowsBounds_, value);
}

void TExSpinEdit::setCheckMinValue(bool on)
{
    // A check set during loading is kept: bound changes leave it alone until loaded() lets it
    // follow them again.
    if (isLoading())
        minFollowsBounds_ = false;
    // A non-zero bound keeps its check on, so passing false takes effect only while the bound is
    // 0.
    checkMin_ = on || minValue_ != 0;
    SetValue(GetValue());
}

void TExSpinEdit::setCheckMaxValue(bool on)
{
    if (isLoading())
        maxFollowsBounds_ = false;
    checkMax_ = on || maxValue_ != 0;
    SetValue(GetValue());
}

void TExSpinEdit::loaded()
{
    minFollowsBounds_ = true;
    maxFollowsBounds_ = true;
}

// ---- other properties

void TExSpinEdit::setDecimal(int digits)
{
    digits = std::clamp(digits, 0, 255);
    if (digits == decimal_)
        return;
    const long double value = GetValue();
    decimal_ = static_cast<std::uint8_t>(digits);
    SetValue(value);
}

void TExSpinEdit::setDisplayFormat(const QString& format)
{
    if (format != displayFormat_) {
        displayFormat_ = format;
        update();
    }
}

void TExSpinEdit::setValueType(TValueType type)
{
    if (type == valueType_)
        return;
    // Has to be read under the old type: integer 31 becomes hex "1F", whereas its text "31" read
    // as hex would give 49.
    const long double value = GetValue();
    valueType_ = type;
    if (type != vtFloat) {
        // Whole-number types need a whole step that moves the value: 0.25 rounds to 0 and becomes
        // 1.
        increment_ = roundWhole(increment_);
        if (increment_ == 0)
            increment_ = 1;
    }
    SetValue(value);
}

void TExSpinEdit::setAlignment(ui::TAlignment a)
{
    if (a == alignment_)
        return;
    alignment_ = a;
    QLineEdit::setAlignment(ui::toQtAlignment(a) | Qt::AlignVCenter);
}

void TExSpinEdit::setArrowKeys(bool on)
{
    arrowKeys_ = on;
    ResizeButton();
}

void TExSpinEdit::setEditorEnabled(bool on)
{
    editorEnabled_ = on;
    applyReadOnly();
}

void TExSpinEdit::setButtonKind(TSpinButtonKind kind)
{
    if (kind != buttonKind_) {
        buttonKind_ = kind;
        RecreateButton();
    }
}

// ---- stepping

void TExSpinEdit::UpClick()
{
    step(increment_, true);
}

void TExSpinEdit::DownClick()
{
    step(-increment_, false);
}

void TExSpinEdit::step(long double delta, bool up)
{
    if (readOnlyFlag()) {
        ui::beep();
        return;
    }
    const QString before = text();
    {
        // SetValue may set the text twice, once formatted and once for editing, so change() is
        // silenced here and a single OnChange follows below if the final text differs.
        Changing changing(changing_);
        SetValue(GetValue() + delta);
    }
    if (text() != before) {
        setModified(true);
        emit OnChange();
    }
    if (up)
        emit OnTopClick();
    else
        emit OnBottomClick();
}

void TExSpinEdit::change()
{
    if (!changing_)
        ui::MaskEdit::change();
}

// ---- keys, paste, focus

void TExSpinEdit::keyDown(int& key, Qt::KeyboardModifiers shift)
{
    ui::MaskEdit::keyDown(key, shift);
    if (!arrowKeys_)
        return;
    if (key == Qt::Key_Up) {
        UpClick();
        key = 0;
    } else if (key == Qt::Key_Down) {
        DownClick();
        key = 0;
    }
}

bool TExSpinEdit::IsValidChar(QChar key) const
{
    const char16_t k = key.unicode();
    // With the editor disabled, control characters still pass, so Enter and Escape get through
    // keyPress, but backspace (8) does not.
    if (!editorEnabled_)
        return k < 32 && k != 8;
    if (k < 32 || k == u'+' || k == u'-' || (k >= u'0' && k <= u'9'))
        return true;
    if (valueType_ == vtFloat) {
        const QString separator = localeDecimalSeparator();
        // A point is accepted whatever the locale, because keyPress turns it into the locale's
        // separator; typing "1.5" gives "1,5" where that is a comma.
        if (!text().contains(separator) && (k == u'.' || QString(key) == separator))
            return true;
        if (!text().toUpper().contains(u'E') && (k == u'E' || k == u'e'))
            return true;
    }
    if (valueType_ == vtHex && ((k >= u'A' && k <= u'F') || (k >= u'a' && k <= u'f')))
        return true;
    return false;
}

void TExSpinEdit::keyPress(QChar& key)
{
    if (!IsValidChar(key)) {
        key = QChar();
        ui::beep();
        return;
    }
    if (key == u'.')
        key = localeDecimalSeparator().front();
    ui::MaskEdit::keyPress(key);
    if (key == u'\r' || key == QChar(27)) {
        // The window's default or cancel button answers; the key goes no
        // further.
        ui::sendDialogKey(this, key == u'\r' ? Qt::Key_Return : Qt::Key_Escape);
        key = QChar();
    }
}

void TExSpinEdit::pasteFromClipboard()
{
    if (!editorEnabled_ || readOnlyFlag())
        return;
    // Read now because the paste changes the text that holds it; if the result is not a
    // floating-point number, this value is written back.
    const long double kept = GetValue();
    ui::MaskEdit::pasteFromClipboard();
    if (!textToFloat(text().toStdString()))
        SetValue(kept);
}

void TExSpinEdit::cutToClipboard()
{
    if (editorEnabled_ && !readOnlyFlag())
        ui::MaskEdit::cutToClipboard();
}

void TExSpinEdit::doEnter()
{
    // Set first, because RefreshFocusedText does nothing while the flag is off.
    focused_ = true;
    update();
    RefreshFocusedText();
    ui::MaskEdit::doEnter();
}

// What was typed, brought into the range the checks enforce (or, with
// CheckOnExit, refused when it is outside).
void TExSpinEdit::settleValue()
{
    // The exception leaves before SetValue runs, so refused text stays in the field as typed.
    if (checkOnExit_)
        CheckValueRange(GetValue(), true);
    SetValue(GetValue());
}

void TExSpinEdit::doExit()
{
    // Must be cleared before SetValue, which would otherwise end in the editing form again.
    focused_ = false;
    // Shown through the display format again, now that it is not edited.
    SetValue(GetValue());
    ui::MaskEdit::doExit();
}

void TExSpinEdit::wheelEvent(QWheelEvent* e)
{
    // Only the field being worked in steps; otherwise the wheel belongs to
    // whatever scrolls around the field.
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    // Qt reports 120 units for a usual wheel notch and less for finer devices, so parts are
    // collected: three events of 50 make one step and leave 30 over.
    wheelRemainder_ += e->angleDelta().y();
    while (wheelRemainder_ >= 120) {
        wheelRemainder_ -= 120;
        UpClick();
    }
    while (wheelRemainder_ <= -120) {
        wheelRemainder_ += 120;
        DownClick();
    }
    e->accept();
}

// ---- the buttons

int TExSpinEdit::buttonWidth() const
{
    if (upDown_ != nullptr)
        return upDown_->width();
    return holder_ != nullptr ? holder_->width() : 0;
}

void TExSpinEdit::RecreateButton()
{
    // Deleting the holder also deletes the button inside it, so button_ is just cleared. Exactly
    // one of holder_ and upDown_ is set at the end, which the layout relies on.
    delete holder_;
    holder_ = nullptr;
    button_ = nullptr;
    delete upDown_;
    upDown_ = nullptr;
    const auto focusFirst = [this] {
        // The arrow buttons refuse the focus, so the field takes it itself before stepping.
        if (isEnabled() && isVisible() && !hasFocus())
            setFocus(Qt::MouseFocusReason);
    };
    if (buttonKind_ == bkStandard) {
        upDown_ = new TExUpDown(this);
        upDown_->setObjectName(QStringLiteral("UpDown"));
        connect(upDown_, &TExUpDown::OnClick, this, [this, focusFirst](TExUpDown::TUDBtnType button) {
            focusFirst();
            if (button == TExUpDown::btNext)
                UpClick();
            else
                DownClick();
        });
        upDown_->show();
    } else {
        holder_ = new QWidget(this);
        holder_->setCursor(Qt::ArrowCursor);
        holder_->setAutoFillBackground(true);
        holder_->setBackgroundRole(QPalette::Button);
        button_ = new TExSpinButton(holder_);
        button_->setObjectName(QStringLiteral("SpinButton"));
        button_->setButtonStyle(buttonKind_ == bkClassic ? TExSpinButton::sbsClassic
                                                         : TExSpinButton::sbsDefault);
        button_->setFocusControl(this);
        connect(button_, &TExSpinButton::OnTopClick, this, &TExSpinEdit::UpClick);
        connect(button_, &TExSpinButton::OnBottomClick, this, &TExSpinEdit::DownClick);
        holder_->show();
    }
    ResizeButton();
}

void TExSpinEdit::ResizeButton()
{
    const int spinWidth = std::min(15, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const int w = width();
    const int h = height();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    if (upDown_ != nullptr) {
        const int inset = hasFrame() ? 2 : 0;
        upDown_->setGeometry(rightToLeft ? inset : w - spinWidth - inset, inset, spinWidth, h - 2 * inset);
    } else if (holder_ != nullptr) {
        const bool classic = buttonKind_ == bkClassic;
        QRect r;
        // Outside the classic style the holder is a square: a framed field of 100 by 24 gives x 77
        // and a side of 21, ending 2 pixels before the edge. Classic with a width of 15 starts at
        // x 83.
        if (hasFrame())
            r = classic ? QRect(w - spinWidth - 2, 1, spinWidth, h - 3) : QRect(w - h + 1, 1, h - 3, h - 3);
        else
            r = classic ? QRect(w - spinWidth, 0, spinWidth, h) : QRect(w - h, 0, h, h);
        if (rightToLeft)
            r.moveLeft(hasFrame() ? 1 : 0);
        holder_->setGeometry(r);
        button_->setGeometry(1, 1, std::max(0, r.width() - 1), std::max(0, r.height() - 1));
    }
    // The text never runs under the buttons.
    const int bw = buttonWidth();
    setTextMargins(rightToLeft ? bw : 0, 0, rightToLeft ? 0 : bw, 0);
}

void TExSpinEdit::updateMinimumHeight()
{
    setMinimumHeight(fontMetrics().height() + 4 + 1);
}

void TExSpinEdit::resizeEvent(QResizeEvent* e)
{
    ui::MaskEdit::resizeEvent(e);
    ResizeButton();
}

void TExSpinEdit::changeEvent(QEvent* e)
{
    ui::MaskEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        updateMinimumHeight();
        ResizeButton();
    } else if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::EnabledChange) {
        ResizeButton();
    }
}

} // namespace vendrok::controls
