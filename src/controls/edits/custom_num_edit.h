#pragma once

#include "controls/edits/custom_combo_edit.h"

#include <cstdint>

namespace vendrok::controls {

// A numeric edit. While it has the focus the user types a plain number (digits,
// one decimal separator, a sign), filtered key by key against the number of
// decimal places and the allowed sign; on leaving, the text is read, limited
// to [MinValue, MaxValue] (optionally rounded), and the control shows the
// value through DisplayFormat, right-aligned by default. A drop-down
// calculator, when one is attached, gets the typed calculator keys while it
// is open and gives its result back.
class TCustomNumEdit : public TCustomComboEdit {
    Q_OBJECT
    Q_PROPERTY(vendrok::ui::TAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool BeepOnError READ BeepOnError WRITE setBeepOnError)
    Q_PROPERTY(bool CheckOnExit READ CheckOnExit WRITE setCheckOnExit)
    Q_PROPERTY(bool DecimalPlaceRound READ DecimalPlaceRound WRITE setDecimalPlaceRound)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(QString DisplayFormat READ GetDisplayFormat WRITE setDisplayFormat)
    Q_PROPERTY(bool FormatOnEditing READ FormatOnEditing WRITE setFormatOnEditing)
    Q_PROPERTY(long double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(long double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(long double Value READ GetValue WRITE SetValue)
    Q_PROPERTY(bool ZeroEmpty READ ZeroEmpty WRITE setZeroEmpty)

public:
    explicit TCustomNumEdit(QWidget* parent = nullptr);

    // Reading the value reads the text first; a text that is no number reads
    // as MinValue.
    long double GetValue();
    void SetValue(long double value);

    long double MinValue() const { return minValue_; }
    void setMinValue(long double value);
    long double MaxValue() const { return maxValue_; }
    void setMaxValue(long double value);
    int DecimalPlaces() const { return static_cast<int>(decimalPlaces_); }
    void setDecimalPlaces(int places);
    bool DecimalPlaceRound() const { return decimalPlaceRound_; }
    void setDecimalPlaceRound(bool on);
    QString GetDisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format);
    bool ZeroEmpty() const { return zeroEmpty_; }
    void setZeroEmpty(bool on);
    bool BeepOnError() const { return beepOnError_; }
    void setBeepOnError(bool on);
    bool CheckOnExit() const { return checkOnExit_; }
    void setCheckOnExit(bool on) { checkOnExit_ = on; }
    ui::TAlignment Alignment() const { return alignment_; }
    void setAlignment(ui::TAlignment a);
    bool FormatOnEditing() const { return formatOnEditing_; }
    void setFormatOnEditing(bool on);

    // The text the control shows while it is not being edited.
    virtual QString DisplayText() const;
    virtual QString DefaultFormatText() const { return QStringLiteral(",0.##"); }

    // The value as the checks leave it; with raiseOnError a value that had
    // to be limited is refused.
    long double LimitValue(long double value, bool raiseOnError) const;

    // Empties the text (the value becomes 0) / rebuilds it from the value.
    void Clear();
    void Reset();

    // The typing filter: whether the character may go into the text.
    virtual bool AcceptsChar(QChar c) const;

    void setTextProperty(const QString& text) override;

protected:
    virtual void RefreshEditText();
    virtual void ConfigurePopup();
    QImage DefaultGlyphBitmap() const override;
    void TakePopupValue(const QVariant& value) override;

    void keyPress(QChar& key) override;
    void pasteFromClipboard() override;
    void doEnter() override;
    void doExit() override;
    void settleValue() override;
    void change() override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

    void ReadTextValue();
    void CheckRangeOnExit();
    void ReformatWhileEditing();
    QString FormatNumber(long double value) const;

    QString displayFormat_;

private:
    void setEditText(const QString& text);

    ui::TAlignment alignment_ = ui::taRightJustify;
    bool focused_ = false;
    long double value_ = 0;
    long double minValue_ = 0;
    long double maxValue_ = 0;
    std::uint32_t decimalPlaces_ = 2;
    bool beepOnError_ = true;
    bool checkOnExit_ = false;
    bool zeroEmpty_ = true;
    bool formatOnEditing_ = false;
    bool formatting_ = false;
    bool decimalPlaceRound_ = false;
};

// The integer part of a number text with the locale's thousands separator
// before every third digit from its right (only with `grouping`).
QString GroupThousands(const QString& text, bool grouping);

} // namespace vendrok::controls
