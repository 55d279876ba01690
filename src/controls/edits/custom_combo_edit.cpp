/*
 * Gives a masked line edit a button at its right edge and an optional drop-down window. A press
 * runs through RunButtonAction to OpenPopup or ClosePopup: opening writes the text into the window
 * and can lock the edit; closing reads the value, hides the window, lifts the lock and stores an
 * accepted value. While popupVisible_ is set, text changes, Enter, Esc, presses outside and a loss
 * of focus take other paths than usual, so the flag has to be cleared on every way out of closing.
 */
#include "controls/edits/custom_combo_edit.h"

#include "controls/edits/edit_button.h"
#include "controls/edits/popup_window.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/error_reporter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vendrok::controls {

namespace {

constexpr int defaultButtonWidth = 21;

// The arrow of a drop-down list's button.
QImage comboArrow()
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Rows of 7, 5, 3 and 1 black pixels make a triangle pointing down; the fifth row stays white.
    for (int row = 0; row < 4; ++row)
        for (int x = row; x < 7 - row; ++x)
            image.setPixel(x, row, qRgb(0, 0, 0));
    return image;
}

int scrollBarWidth(const QWidget* w)
{
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace

QImage MakeEllipsisGlyph(int buttonWidth)
{
    const int w = std::max(1, buttonWidth - 6);
    QImage image(w, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    // g is the gap between three dots of 2 by 2 pixels, held to 1..3. A button 21 wide gives w =
    // 15, g = 3 and left = 1, so dots at 1, 6 and 11. In a very narrow image left is negative, and
    // the bounds test drops what falls outside.
    const int g = std::min(std::max((w - 6) / 2, 1), 3);
    const int left = (w - 6 - 2 * g) / 2;
    for (const int x : {left, left + g + 2, left + 2 * g + 4})
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                if (x + dx >= 0 && x + dx < w)
                    image.setPixel(x + dx, 1 + dy, qRgb(0, 0, 0));
    return image;
}

TCustomComboEdit::TCustomComboEdit(QWidget* parent)
    : ui::MaskEdit(parent), holder_(new QWidget(this)), button_(new TEditButton(this, holder_))
{
    holder_->setCursor(Qt::ArrowCursor);
    holder_->resize(defaultButtonWidth, 17);
    button_->setObjectName(QStringLiteral("Button"));
    button_->resize(holder_->size());
    connect(button_, &TExSpeedButton::OnClick, this, &TCustomComboEdit::ButtonPressed);
    resize(width(), 21);
    updateMinimumHeight();
    LayoutButton();
    constructing_ = false;
}

TCustomComboEdit::~TCustomComboEdit()
{
    // The child widgets are deleted by the base destructor, after this body; cutting the signal
    // and the application filter here keeps late calls from reaching a half-destroyed edit.
    disconnect(button_, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
}

// ---- properties

QString TCustomComboEdit::ButtonHint() const
{
    return button_->hint();
}

void TCustomComboEdit::setButtonHint(const QString& hint)
{
    button_->setHint(hint);
}

int TCustomComboEdit::ButtonWidth() const
{
    return button_->width();
}

void TCustomComboEdit::setButtonWidth(int width)
{
    if (width == ButtonWidth())
        return;
    holder_->setVisible(width > 1);
    // A shown control keeps room for its text.
    if (!constructing_ && isVisible() && width >= this->width())
        return;
    holder_->resize(std::max(0, width), holder_->height());
    button_->resize(std::max(0, width), button_->height());
    LayoutButton();
    // The ellipsis is drawn to the button's width, so a new width needs a new image.
    RebuildGlyph();
}

void TCustomComboEdit::setDirectInput(bool on)
{
    directInput_ = on;
    applyReadOnly();
}

QImage TCustomComboEdit::Glyph() const
{
    return button_->Glyph();
}

void TCustomComboEdit::setGlyph(const QImage& image)
{
    button_->setGlyph(image);
    // The kind follows the picture, otherwise the next RebuildGlyph could replace it.
    glyphKind_ = gkCustom;
}

void TCustomComboEdit::setGlyphKind(TGlyphKind kind)
{
    if (kind == glyphKind_)
        return;
    glyphKind_ = kind;
    if (kind == gkCustom && isLoading())
        button_->setGlyph(QImage());
    RebuildGlyph();
    if (kind == gkDefault && !button_->Glyph().isNull()) {
        // One image holds NumGlyphs pictures side by side: 32 pixels with 2 of them need 16 + 6 =
        // 22, so a button 21 wide grows. A wider one keeps its width.
        setButtonWidth(std::max(button_->Glyph().width() / button_->NumGlyphs() + 6, ButtonWidth()));
    } else if (kind == gkDropDown) {
        setButtonWidth(scrollBarWidth(this));
    }
}

int TCustomComboEdit::NumGlyphs() const
{
    return button_->NumGlyphs();
}

void TCustomComboEdit::setNumGlyphs(int count)
{
    switch (glyphKind_) {
    case gkDropDown:
    case gkEllipsis:
        button_->setNumGlyphs(1);
        break;
    case gkDefault:
        button_->setNumGlyphs(defaultGlyphCount_);
        break;
    case gkCustom:
        button_->setNumGlyphs(count);
        break;
    }
}

void TCustomComboEdit::setTextAlignment(ui::TAlignment a)
{
    alignment_ = a;
    QLineEdit::setAlignment(ui::toQtAlignment(a) | Qt::AlignVCenter);
}

void TCustomComboEdit::RebuildGlyph()
{
    switch (glyphKind_) {
    case gkDefault:
        button_->setGlyph(DefaultGlyphBitmap());
        button_->setNumGlyphs(defaultGlyphCount_);
        break;
    case gkDropDown:
        button_->setGlyph(comboArrow());
        button_->setNumGlyphs(1);
        break;
    case gkEllipsis:
        button_->setGlyph(MakeEllipsisGlyph(ButtonWidth()));
        button_->setNumGlyphs(1);
        break;
    case gkCustom:
        break;
    }
}

void TCustomComboEdit::setPopup(TPopupWindow* popup)
{
    popup_ = popup;
    if (popup_)
        popup_->setCloseNotify([this](TPopupWindow*, bool accept) { ClosePopup(accept); });
}

// ---- layout

void TCustomComboEdit::LayoutButton()
{
    const int bw = holder_->width();
    // A frame takes 2 pixels on each side: an edit 121 by 21 puts a button 21 wide at x 98, 17
    // high.
    const QRect r =
        hasFrame() ? QRect(width() - bw - 2, 2, bw, height() - 4) : QRect(width() - bw, 0, bw, height());
    holder_->setGeometry(r);
    button_->setGeometry(0, 0, bw, r.height());
    LimitTextArea();
}

void TCustomComboEdit::LimitTextArea()
{
    // isHidden() rather than !isVisible(): before the edit itself is shown its children are not
    // visible, and the text would get the button's room.
    setTextMargins(0, 0, holder_->isHidden() ? 0 : holder_->width(), 0);
}

void TCustomComboEdit::updateMinimumHeight()
{
    setMinimumHeight(fontMetrics().height() + 4 + 1);
}

void TCustomComboEdit::resizeEvent(QResizeEvent* e)
{
    ui::MaskEdit::resizeEvent(e);
    LayoutButton();
}

void TCustomComboEdit::changeEvent(QEvent* e)
{
    ui::MaskEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        updateMinimumHeight();
        LimitTextArea();
    }
}

// ---- the button and the drop-down window

void TCustomComboEdit::SelectAllText()
{
    if (directInput_)
        selectAll();
}

void TCustomComboEdit::ButtonPressed()
{
    // alwaysEnable_ lets a read-only edit still emit OnButtonClick, though OpenPopup goes on
    // refusing it.
    if (readOnlyFlag() && !alwaysEnable_)
        return;
    RunButtonAction();
}

void TCustomComboEdit::RunButtonAction()
{
    emit OnButtonClick();
    if (!popup_)
        return;
    if (popupVisible_)
        ClosePopup(true);
    else
        OpenPopup(true);
}

void TCustomComboEdit::OpenPopup(bool disableEdit)
{
    if (!popup_ || readOnlyFlag() || popupVisible_)
        return;
    const QRect screen =
        this->screen() != nullptr ? this->screen()->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const QSize size = popup_->size();
    QPoint p = mapToGlobal(QPoint(0, 0));
    int y = p.y() + height();
    if (y + size.height() > screen.y() + screen.height())
        y = p.y() - size.height();
    // How far the window is wider than the edit: 187 over 100 gives 87. Right alignment moves it
    // left by that, and back if it would leave the screen.
    const int overhang = size.width() - width();
    if (popupAlign_ == epaRight) {
        p.rx() -= overhang;
        if (p.x() < screen.x())
            p.rx() += overhang;
    } else if (p.x() + size.width() > screen.x() + screen.width()) {
        p.rx() -= overhang;
    }
    if (p.x() < screen.x())
        p.setX(screen.x());
    if (p.x() + size.width() > screen.x() + screen.width())
        p.setX(screen.x() + screen.width() - size.width());

    // An empty text goes over as a null value, which TPopupCalendar shows as today.
    PutPopupValue(text().isEmpty() ? QVariant() : QVariant(text()));
    if (isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
    PlacePopupAt(QPoint(p.x(), y));
    popupVisible_ = true;
    if (disableEdit) {
        editDisabled_ = true;
        applyReadOnly();
    }
    // A press anywhere else closes the window, as a click outside a menu does.
    qApp->installEventFilter(this);
}

void TCustomComboEdit::ClosePopup(bool accept)
{
    if (!popup_ || !popupVisible_)
        return;
    struct Closed {
        TCustomComboEdit* edit;
        ~Closed()
        {
            // Runs on every way out, an exception included. Until then popupVisible_ stays true
            // unless TakePopupValue resets it, so a change() on the way still takes the
            // open-window path.
            edit->popupVisible_ = false;
            qApp->removeEventFilter(edit);
        }
    } closed{this};
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // Read before the window hides and the focus moves, as both may run other code.
    QVariant value = FetchPopupValue();
    HidePopupWindow();
    // Not while the focus is leaving: that would pull it back.
    if (!losingFocus_ && isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
    editDisabled_ = false;
    applyReadOnly();
    update();
    // The lock set by OpenPopup is lifted by now. A value that is cancelled, refused or meant for
    // a read-only edit is dropped.
    if (accept && CanAcceptPopupValue(value) && !readOnlyFlag()) {
        TakePopupValue(value);
        if (hasFocus())
            selectAll();
    }
}

void TCustomComboEdit::PlacePopupAt(QPoint origin)
{
    popup_->ShowAt(origin);
}

void TCustomComboEdit::HidePopupWindow()
{
    popup_->HideWindow();
}

void TCustomComboEdit::FireChange()
{
    // Goes past change(), which would divert to TextChangedWhileOpen while the window is up.
    ui::MaskEdit::change();
}

void TCustomComboEdit::TakePopupValue(const QVariant& value)
{
    const QString t = value.toString();
    if (text() == t)
        return;
    setText(t);
    setModified(true);
    // Coming from ClosePopup, the flag is still set here. It is brought in line with the window
    // before FireChange, so that handlers see the drop-down's real state.
    popupVisible_ = popup_ && popup_->isVisible();
    FireChange();
}

void TCustomComboEdit::PutPopupValue(const QVariant& value)
{
    if (popup_)
        popup_->WriteValue(value);
}

QVariant TCustomComboEdit::FetchPopupValue()
{
    return popup_ ? popup_->ReadValue() : QVariant(QString());
}

void TCustomComboEdit::change()
{
    if (popupVisible_)
        TextChangedWhileOpen();
    else
        FireChange();
}

bool TCustomComboEdit::ownsWidget(const QObject* object) const
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    // Objects that are no widgets count as owned and never close the window. The popup is asked
    // separately because isAncestorOf() stops at window borders.
    if (widget == nullptr)
        return true;
    return widget == this || isAncestorOf(widget) ||
           (popup_ && (widget == popup_ || popup_->isAncestorOf(widget)));
}

bool TCustomComboEdit::eventFilter(QObject* watched, QEvent* e)
{
    // Sits on the application while the window is open. The press is not swallowed here, so it can
    // still do its work where it lands.
    if (popupVisible_ &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
        watched->isWidgetType() && !ownsWidget(watched))
        ui::guarded([this] { ClosePopup(false); });
    return ui::MaskEdit::eventFilter(watched, e);
}

// ---- keys and mouse

void TCustomComboEdit::keyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Keypad Enter carries this flag, and the comparison with clickKey_ would fail over it.
    shift &= ~Qt::KeypadModifier;
    if ((shift & Qt::ControlModifier) &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)) {
        ui::sendDialogKey(this, key, shift);
        key = 0;
        return;
    }
    ui::MaskEdit::keyDown(key, shift);
    // Comes after the base class, so a key it used up (0) does not press the button; a button of
    // width 0 has no shortcut.
    if (key != 0 && ButtonWidth() > 0 && QKeySequence(QKeyCombination(shift, Qt::Key(key))) == clickKey_) {
        ButtonPressed();
        key = 0;
    }
}

void TCustomComboEdit::keyPress(QChar& key)
{
    const char16_t k = key.unicode();
    const bool enterOrEsc = k == u'\r' || k == 27;
    // With the window open, Enter or a line feed accepts and Esc (27) cancels; the key is cleared
    // and the dialog is not told of it.
    if (popupVisible_ && (enterOrEsc || k == u'\n')) {
        ClosePopup(k != 27);
        key = QChar();
        return;
    }
    if (enterOrEsc) {
        ui::sendDialogKey(this, k == u'\r' ? Qt::Key_Return : Qt::Key_Escape);
        // Enter ends here, after the dialog and the base class have had it; Esc falls through to
        // the last call.
        if (k == u'\r') {
            ui::MaskEdit::keyPress(key);
            key = QChar();
            return;
        }
    }
    if (k == u'\t' || k == u'\n') {
        key = QChar();
        return;
    }
    ui::MaskEdit::keyPress(key);
}

void TCustomComboEdit::keyPressEvent(QKeyEvent* e)
{
    ui::MaskEdit::keyPressEvent(e);
    // The window has had Esc as a dialog key already.
    if (e->key() == Qt::Key_Escape)
        e->accept();
}

void TCustomComboEdit::mousePressEvent(QMouseEvent* e)
{
    if (popup_ && e->button() == Qt::LeftButton) {
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        if (!hasFocus())
            return;
        // The application filter counts the edit as owned and leaves this press alone, so the
        // window is closed here, without taking its value.
        if (popupVisible_)
            ClosePopup(false);
    }
    ui::MaskEdit::mousePressEvent(e);
}

void TCustomComboEdit::focusOutEvent(QFocusEvent* e)
{
    ui::MaskEdit::focusOutEvent(e);
    if (popupVisible_) {
        losingFocus_ = true;
        // Clears the flag on every way out; left set, a later ClosePopup would no longer return
        // the focus to the edit.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{losingFocus_};
        ClosePopup(false);
    }
}

// ---- painting a text of our own

bool TCustomComboEdit::PaintAlignedText(const QString& text, ui::TAlignment alignment, bool standardPaint)
{
    if (standardPaint)
        return false;
    // A right-to-left layout mirrors left and right; centred text stays centred.
    if (layoutDirection() == Qt::RightToLeft && alignment != ui::taCenter)
        alignment = alignment == ui::taLeftJustify ? ui::taRightJustify : ui::taLeftJustify;
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const QFontMetrics metrics(font());
    const int w = metrics.horizontalAdvance(text) + (ButtonWidth() > 0 ? 1 : 0);
    int left = area.x() + 1;
    // With the window open the text starts at the left whatever the alignment. Otherwise, for an
    // area from x 2, 100 wide, and w = 41, right gives 2 + 100 - 41 - 1 = 60 and centre 2 + 59 / 2
    // = 31.
    if (!popupVisible_) {
        if (alignment == ui::taRightJustify)
            left = area.x() + area.width() - w - 1;
        else if (alignment == ui::taCenter)
            left = area.x() + (area.width() - w) / 2;
    }
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // The area leaves out the text margins, so a long text is cut off before it runs under the
    // button.
    painter.setClipRect(area);
    painter.drawText(QRect(left, area.y(), w + 1, area.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    return true;
}

} // namespace vendrok::controls
