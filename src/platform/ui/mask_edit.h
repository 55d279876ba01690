#pragma once

#include <QLineEdit>

namespace vendrok::ui {

// Base of the single-line edit controls. Over QLineEdit it gives them what
// they are written against:
// - key hooks: keyDown() with the key code first, then keyPress() with the
//   character typed; either can consume the key or (keyPress) change it;
// - paste and cut through overridable hooks, from the keyboard and from the
//   context menu alike; no drops and no middle-button paste;
// - MaxLength limits what the user types and pastes, never a text the program
//   sets (0 means no limit);
// - enter and exit hooks that run when the control becomes, or stops being,
//   its window's active control (not when another window, a message box or a
//   menu takes the focus for a while); leaving first settles the field
//   (settle()), and a settling or an exit hook that throws keeps the focus
//   in the field once, with its text selected, and the message is shown
//   (focus_return.h);
// - change() on every change of the text, also when the program sets it;
// - a loading state for setting up properties as a window is built;
// - no exception leaves any event handler.
class MaskEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setTextProperty)
    Q_PROPERTY(int MaxLength READ maxTextLength WRITE setMaxTextLength)
    Q_PROPERTY(bool ReadOnly READ readOnlyFlag WRITE setReadOnlyFlag)
    Q_PROPERTY(bool AutoSelect READ autoSelect WRITE setAutoSelect)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)
    Q_PROPERTY(QString EditMask READ editMask WRITE setEditMask)

public:
    explicit MaskEdit(QWidget* parent = nullptr);

    int maxTextLength() const { return maxLength_; }
    void setMaxTextLength(int length) { maxLength_ = std::max(0, length); }
    bool autoSelect() const { return autoSelect_; }
    void setAutoSelect(bool on) { autoSelect_ = on; }

    // ReadOnly: the user may not change the text. The edit window is also
    // read-only while typingAllowed() says no.
    bool readOnlyFlag() const { return readOnly_; }
    virtual void setReadOnlyFlag(bool on);

    // An edit mask in the classic notation, "mask;keep-literals;blank"
    // ("!99/99/9999;1;_"): 0 a digit, 9 an optional digit, L/l a letter,
    // A/a a letter or digit, C/c any character, # a digit or sign, / and :
    // the locale's date and time separators, > < <> case, \ a literal.
    QString editMask() const { return editMask_; }
    void setEditMask(const QString& mask);

    // The text as the Text property sets it; controls that derive a value
    // from their text override it.
    virtual void setTextProperty(const QString& text) { setText(text); }

    // Brings the text to what the control keeps once it is left, the focus
    // staying where it is: first the window's own rules for the field
    // (OnSettle), then the control's (settleValue: a number brought into its
    // range, a date read strictly). Leaving the field runs the same, so a
    // window that writes while the field is still being typed in writes what
    // the field will show. Throws a ControlError where leaving would be
    // refused.
    void settle();
    // While settle() runs: a change of the text then is no typing.
    bool isSettling() const { return settling_; }

    // Setting up: properties set between these calls are "read with the
    // window", as some controls treat those differently.
    void beginLoading() { loading_ = true; }
    void endLoading();
    bool isLoading() const { return loading_; }

signals:
    void OnChange();
    void OnEnter();
    void OnExit();
    // The field is being settled (left, or about to be written): the
    // window's rules for what the field holds then, such as the value a
    // field left blank takes.
    void OnSettle();
    // The character typed, before it reaches the text; set it to QChar() to
    // drop it. Connect directly: the character is passed by reference.
    void OnKeyPress(QChar& key);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    // Key hooks. keyDown: set `key` to 0 to consume it. keyPress: set `key`
    // to QChar() to consume it, or change it; the base raises OnKeyPress.
    virtual void keyDown(int& key, Qt::KeyboardModifiers shift);
    virtual void keyPress(QChar& key);

    // Paste and cut; the bases insert what fits into MaxLength.
    virtual void pasteFromClipboard();
    virtual void cutToClipboard();

    // The control became its window's active control / stops being it
    // (after settle() took what was typed).
    virtual void doEnter();
    virtual void doExit();

    // The control's part of settle(): the text brought to the value it
    // keeps; throws a ControlError for a text the control does not take.
    virtual void settleValue() {}

    // The text changed; the base raises OnChange.
    virtual void change();

    // The component finished loading.
    virtual void loaded() {}

    // The text selected when the focus comes from another control.
    virtual void selectOnEnter() { selectAll(); }

    // Room left for typed characters under MaxLength.
    int roomForTyping() const;

    // Whether the user may type into the control now, ReadOnly aside; call
    // applyReadOnly() when the answer changes.
    virtual bool typingAllowed() const { return true; }
    void applyReadOnly() { setReadOnly(readOnly_ || !typingAllowed()); }

private:
    QString editMask_;
    int maxLength_ = 0;
    bool readOnly_ = false;
    bool autoSelect_ = true;
    bool loading_ = false;
    bool active_ = false;
    bool settling_ = false;
};

// The Qt input mask of an edit mask in the classic notation.
QString toQtInputMask(const QString& editMask);

} // namespace vendrok::ui
