#pragma once

#include "app/common/close_after_work.h"
#include "scale/records/ad_lines_record.h"
#include "scale/records/cmd_result.h"
#include "scale/records/date_time_record.h"
#include "scale/records/user_settings_record.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vendrok::controls {
class TExSpinEdit;
class TFormStorage;
} // namespace vendrok::controls

namespace vendrok::app {

class Program;
class SettingsFileTransfer;

// The scale-settings window: the scale's user settings, the two advertising
// lines and the setting of the scale's clock from the computer's. Each
// showing reads the scale; a write sends all three blocks. Its settings file
// is used only to export and import the values.
class TF_Setting : public QDialog {
    Q_OBJECT

public:
    TF_Setting(Program& program, QWidget* parent);
    ~TF_Setting() override;

    // F5 and F2: each asks first.
    void Button3Click();
    void Button1Click();
    // The "..." beside the computer's clock.
    void Button6Click();

    void ReadSettings();
    void WriteSettings();
    void ShowCmdStatus(const scale::CmdResult& status);

    bool SettingsChanged() const { return settingsChanged_; }
    controls::TFormStorage& FormStorage1() const { return *formStorage1_; }
    SettingsFileTransfer& fileTransfer() const { return *fileTransfer_; }

    // The property items the settings file keeps, in order.
    static const std::array<const char*, 15> kStoredProps;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void takeValues(const scale::UserSettingsRecord& settings, const scale::AdLinesRecord& lines);
    scale::UserSettingsRecord userSettingsFromControls() const;
    void adLineChanged(QLineEdit* edit);
    void Timer1Timer();
    void markChanged() { settingsChanged_ = true; }

    Program& program_;
    // A close asked for while the window's own read or write runs waits for it.
    CloseAfterWork closeAfterWork_{*this};
    controls::TFormStorage* formStorage1_;
    std::unique_ptr<SettingsFileTransfer> fileTransfer_;
    bool settingsChanged_ = false;
    bool closingChecked_ = false;
    scale::UserSettingsRecord userSettings_;
    scale::AdLinesRecord adLines_;
    scale::DateTimeRecord dateTime_;

    controls::TExSpinEdit* department_ = nullptr;  // ExSpinEdit1
    controls::TExSpinEdit* labelFormat_ = nullptr; // ExSpinEdit2
    controls::TExSpinEdit* printShift_ = nullptr;  // ExSpinEdit4
    controls::TExSpinEdit* autoWeight_ = nullptr;  // ExSpinEdit5
    QComboBox* barcode_ = nullptr;                 // ComboBox1
    std::array<QCheckBox*, 8> printOptions_{};     // CheckBox1..8
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLabel* label9_ = nullptr;
    QLabel* label23_ = nullptr;
    QPushButton* button2_ = nullptr;
    QTimer* timer1_ = nullptr;
};

} // namespace vendrok::app
