#pragma once

#include "platform/ui/enums.h"
#include "platform/ui/mask_edit.h"

#include <cstdint>

namespace vendrok::controls {

class TExSpinButton;
class TExUpDown;

// The numeric entry field of the editing and options windows: an edit that
// holds a number in its text, with a pair of spin buttons on its right edge,
// optional range checks against a minimum and a maximum, stepping by keys,
// buttons and (while it has the focus) the wheel, and a key filter.
//
// The value lives in the text: Value parses it on every read and formats it
// on every write, at extended precision. A bound that is non-zero switches
// its check on; while both bounds are 0 nothing is checked. A value written
// outside the checked range is clamped silently; leaving the field clamps
// what was typed (or, with CheckOnExit, refuses it with a message).
class TExSpinEdit : public ui::MaskEdit {
    Q_OBJECT
    Q_PROPERTY(bool CheckOnExit READ CheckOnExit WRITE setCheckOnExit)
    Q_PROPERTY(bool CheckMinValue READ CheckMinValue WRITE setCheckMinValue)
    Q_PROPERTY(bool CheckMaxValue READ CheckMaxValue WRITE setCheckMaxValue)
    Q_PROPERTY(vendrok::ui::TAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool ArrowKeys READ ArrowKeys WRITE setArrowKeys)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE setDisplayFormat)
    Q_PROPERTY(TSpinButtonKind ButtonKind READ ButtonKind WRITE setButtonKind)
    Q_PROPERTY(int Decimal READ Decimal WRITE setDecimal)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE setEditorEnabled)
    Q_PROPERTY(long double Increment READ Increment WRITE setIncrement)
    Q_PROPERTY(long double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(long double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(TValueType ValueType READ ValueType WRITE setValueType)
    Q_PROPERTY(long double Value READ GetValue WRITE SetValue)

public:
    enum TValueType { vtInteger, vtFloat, vtHex };
    Q_ENUM(TValueType)
    enum TSpinButtonKind { bkStandard, bkDiagonal, bkClassic };
    Q_ENUM(TSpinButtonKind)

    explicit TExSpinEdit(QWidget* parent = nullptr);
    ~TExSpinEdit() override;

    long double Value() const { return GetValue(); }
    void setValue(long double value) { SetValue(value); }
    long double GetValue() const;
    void SetValue(long double value);

    // The value truncated towards zero, saturated to the 32-bit range.
    std::int32_t GetIntValue() const;
    void SetIntValue(std::int32_t value) { SetValue(value); }

    long double MinValue() const { return minValue_; }
    void setMinValue(long double value);
    long double MaxValue() const { return maxValue_; }
    void setMaxValue(long double value);
    long double Increment() const { return increment_; }
    void setIncrement(long double value) { increment_ = value; }

    bool CheckMinValue() const { return checkMin_; }
    void setCheckMinValue(bool on);
    bool CheckMaxValue() const { return checkMax_; }
    void setCheckMaxValue(bool on);
    bool CheckOnExit() const { return checkOnExit_; }
    void setCheckOnExit(bool on) { checkOnExit_ = on; }

    ui::TAlignment Alignment() const { return alignment_; }
    void setAlignment(ui::TAlignment a);
    bool ArrowKeys() const { return arrowKeys_; }
    void setArrowKeys(bool on);
    QString DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format);
    TSpinButtonKind ButtonKind() const { return buttonKind_; }
    void setButtonKind(TSpinButtonKind kind);
    int Decimal() const { return decimal_; }
    void setDecimal(int digits);
    bool EditorEnabled() const { return editorEnabled_; }
    void setEditorEnabled(bool on);
    TValueType ValueType() const { return valueType_; }
    void setValueType(TValueType type);

    // V clamped by the checks that are on; the same, refusing a value that
    // had to be clamped.
    long double CheckValue(long double value) const;
    long double CheckValueRange(long double value, bool raiseOnError) const;

    // One step up or down, as the buttons, the arrow keys and the wheel do.
    void UpClick();
    void DownClick();

    // The format used for a float without a display format.
    static QString DefaultDisplayFormat() { return QStringLiteral(",0.##"); }

signals:
    void OnTopClick();
    void OnBottomClick();

protected:
    void keyDown(int& key, Qt::KeyboardModifiers shift) override;
    void keyPress(QChar& key) override;
    void pasteFromClipboard() override;
    void cutToClipboard() override;
    void doEnter() override;
    void doExit() override;
    void settleValue() override;
    void change() override;
    void loaded() override;
    bool typingAllowed() const override { return editorEnabled_; }
    bool IsValidChar(QChar key) const;
    void RefreshFocusedText();

    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void setBound(long double& bound, bool& check, bool& follow, bool& otherCheck, bool otherFollow,
                  long double value);
    void step(long double delta, bool up);
    void RecreateButton();
    void ResizeButton();
    int buttonWidth() const;
    void updateMinimumHeight();

    bool focused_ = false;
    bool checkOnExit_ = false;
    bool minFollowsBounds_ = true;
    bool maxFollowsBounds_ = true;
    bool checkMin_ = false;
    bool checkMax_ = false;
    QString displayFormat_;
    ui::TAlignment alignment_ = ui::taLeftJustify;
    long double minValue_ = 0;
    long double maxValue_ = 0;
    long double increment_ = 1;
    std::uint8_t decimal_ = 2;
    bool changing_ = false;
    bool editorEnabled_ = true;
    TValueType valueType_ = vtInteger;
    QWidget* holder_ = nullptr;
    TExSpinButton* button_ = nullptr;
    TExUpDown* upDown_ = nullptr;
    bool arrowKeys_ = true;
    TSpinButtonKind buttonKind_ = bkDiagonal;
    int wheelRemainder_ = 0;
};

} // namespace vendrok::controls
