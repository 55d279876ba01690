#pragma once

#include <QDialog>
#include <QLabel>

#include <filesystem>

class QCheckBox;
class QListWidget;

namespace vendrok::controls {
class TFormStorage;
}

namespace vendrok::app {

// A label whose background colour is kept in settings files (Color).
class ColorLabel final : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE setColor)

public:
    using QLabel::QLabel;
    // The colour as a number: blue << 16 | green << 8 | red.
    int Color() const { return color_; }
    void setColor(int color);

private:
    int color_ = 0xFFFFFF;
};

// The search options of one table window ("параметры программы"): counting
// the records found, automatic column widths, the highlight colours of found
// words and the table font. They live in PF9_<name>.dat in the table's
// settings folder, as the form storage writes INI files.
class TF_Search_Param final : public QDialog {
    Q_OBJECT

public:
    explicit TF_Search_Param(QWidget* parent);
    ~TF_Search_Param() override;

    // Points the storage at the table's file and reads it (missing or
    // foreign keys keep the controls as they are).
    void restoreFrom(const std::filesystem::path& file);
    void save();

    QCheckBox* CB_CountVariant() const { return cbCountVariant_; }
    QCheckBox* CB_AutoWidth() const { return cbAutoWidth_; }
    QCheckBox* CB_EnFontColor() const { return cbEnFontColor_; }
    QCheckBox* CB_EnColor() const { return cbEnColor_; }
    ColorLabel* Label2() const { return label2_; }
    QListWidget* ListBox1() const { return listBox1_; }
    controls::TFormStorage* FrmStrg1() const { return frmStrg1_; }

private:
    void chooseColor(bool background);
    void chooseFont();

    controls::TFormStorage* frmStrg1_ = nullptr;
    QCheckBox* cbCountVariant_ = nullptr;
    QCheckBox* cbAutoWidth_ = nullptr;
    QCheckBox* cbEnFontColor_ = nullptr;
    QCheckBox* cbEnColor_ = nullptr;
    ColorLabel* label2_ = nullptr;
    QListWidget* listBox1_ = nullptr;
};

} // namespace vendrok::app
