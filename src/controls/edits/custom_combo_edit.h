#pragma once

#include "controls/edits/popup_window.h"
#include "platform/ui/enums.h"
#include "platform/ui/mask_edit.h"

#include <QImage>
#include <QKeySequence>
#include <QPointer>
#include <QVariant>

namespace vendrok::controls {

class TEditButton;

// A single-line edit with a button inside its right edge. The button either
// runs an action of the control (a dialog) or drops down a window bound to
// the edit (a calendar, a calculator) whose value comes back into the text.
// The base of the date, directory, file-name and numeric edits.
//
// While the drop-down window is open the edit keeps the focus and, when the
// window was opened by the button, cannot be typed into; Enter closes the
// window taking its value, Esc closes it without; any press elsewhere or the
// loss of the focus closes it without taking the value.
class TCustomComboEdit : public ui::MaskEdit {
    Q_OBJECT
    Q_PROPERTY(QString ButtonHint READ ButtonHint WRITE setButtonHint)
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE setButtonWidth)
    Q_PROPERTY(QKeySequence ClickKey READ ClickKey WRITE setClickKey)
    Q_PROPERTY(bool DirectInput READ DirectInput WRITE setDirectInput)
    Q_PROPERTY(QImage Glyph READ Glyph WRITE setGlyph)
    Q_PROPERTY(TGlyphKind GlyphKind READ GlyphKind WRITE setGlyphKind)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(TPopupAlign PopupAlign READ PopupAlign WRITE setPopupAlign)

public:
    enum TPopupAlign { epaRight, epaLeft };
    Q_ENUM(TPopupAlign)
    enum TGlyphKind { gkCustom, gkDefault, gkDropDown, gkEllipsis };
    Q_ENUM(TGlyphKind)

    explicit TCustomComboEdit(QWidget* parent = nullptr);
    ~TCustomComboEdit() override;

    QString ButtonHint() const;
    void setButtonHint(const QString& hint);
    int ButtonWidth() const;
    void setButtonWidth(int width);
    QKeySequence ClickKey() const { return clickKey_; }
    void setClickKey(const QKeySequence& key) { clickKey_ = key; }
    bool DirectInput() const { return directInput_; }
    void setDirectInput(bool on);
    QImage Glyph() const;
    void setGlyph(const QImage& image);
    TGlyphKind GlyphKind() const { return glyphKind_; }
    void setGlyphKind(TGlyphKind kind);
    int NumGlyphs() const;
    void setNumGlyphs(int count);
    TPopupAlign PopupAlign() const { return popupAlign_; }
    void setPopupAlign(TPopupAlign align) { popupAlign_ = align; }

    // The button acts even while the control is read-only.
    bool alwaysEnable() const { return alwaysEnable_; }
    void setAlwaysEnable(bool on) { alwaysEnable_ = on; }

    // Alignment of the text in the edit.
    ui::TAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(ui::TAlignment a);

    TEditButton* button() const { return button_; }
    TPopupWindow* popup() const { return popup_; }
    bool popupVisible() const { return popupVisible_; }

    // Selects the whole text, only while the user may type.
    void SelectAllText();

    virtual void OpenPopup(bool disableEdit);
    virtual void ClosePopup(bool accept);
    // The button's click.
    void ButtonPressed();

signals:
    void OnButtonClick();

protected:
    // The drop-down window; the control owns it from then on.
    void setPopup(TPopupWindow* popup);

    // The picture the button shows with gkDefault (none here), and how many
    // states it holds.
    virtual QImage DefaultGlyphBitmap() const { return QImage(); }
    void setDefaultGlyphCount(int count) { defaultGlyphCount_ = count; }

    virtual void RunButtonAction();
    virtual void PlacePopupAt(QPoint origin);
    virtual void HidePopupWindow();
    virtual void FireChange();
    virtual bool CanAcceptPopupValue(QVariant&) { return true; }
    virtual void TakePopupValue(const QVariant& value);
    virtual void PutPopupValue(const QVariant& value);
    virtual QVariant FetchPopupValue();
    virtual void TextChangedWhileOpen() {}

    // Paints a text that is shown while the control is not being edited,
    // aligned inside the text area; false when the edit should paint itself.
    bool PaintAlignedText(const QString& text, ui::TAlignment alignment, bool standardPaint);

    void keyDown(int& key, Qt::KeyboardModifiers shift) override;
    void keyPress(QChar& key) override;
    void keyPressEvent(QKeyEvent* e) override;
    void selectOnEnter() override { SelectAllText(); }
    void change() override;
    bool typingAllowed() const override { return directInput_ && !editDisabled_; }
    void mousePressEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    void RebuildGlyph();
    void LayoutButton();
    void LimitTextArea();

private:
    bool ownsWidget(const QObject* object) const;
    void updateMinimumHeight();

    QWidget* holder_;
    TEditButton* button_;
    QKeySequence clickKey_{Qt::ALT | Qt::Key_Down};
    bool directInput_ = true;
    bool alwaysEnable_ = false;
    bool editDisabled_ = false;
    bool losingFocus_ = false;
    ui::TAlignment alignment_ = ui::taLeftJustify;
    TPopupAlign popupAlign_ = epaRight;
    TGlyphKind glyphKind_ = gkCustom;
    bool popupVisible_ = false;
    QPointer<TPopupWindow> popup_;
    int defaultGlyphCount_ = 1;
    bool constructing_ = true;
};

// The button picture of gkEllipsis for a button of that width: three dots.
QImage MakeEllipsisGlyph(int buttonWidth);

} // namespace vendrok::controls
