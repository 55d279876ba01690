#pragma once

#include "app/common/close_after_work.h"
#include "scale/records/hot_keys_record.h"

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace vendrok::controls {
class TExSpinEdit;
class TFormStorage;
} // namespace vendrok::controls

namespace vendrok::app {

class Program;
class SettingsFileTransfer;

// The hot-key window: the scale's 54 hot keys in six rows of nine, each a
// PLU number with its goods name. The key lines are made at the first
// showing; each showing reads the scale. Its settings file is used only to
// export and import the keys.
class TF_KeysPLU : public QDialog {
    Q_OBJECT

public:
    static constexpr int kKeysPerRow = 9;
    // What a key without goods shows once the scale was read.
    static constexpr const char* kNoName = "Нет данных!";

    TF_KeysPLU(Program& program, QWidget* parent);
    ~TF_KeysPLU() override;

    // F5 and F2: each asks first.
    void Button3Click();
    void Button2Click();
    void ReadHotKeys();
    void WriteHotKeys();
    // The "..." of a key line: picks the goods from the goods table.
    void Button1Click();
    // The same for the pick button of that name ("B0" and the key's number).
    void pickGoodsFor(const QString& buttonName);
    // "из файла": an import, then the notice that the names may be stale.
    void Button6Click();

    bool KeysChanged() const { return keysChanged_; }
    bool KeyLinesBuilt() const { return keyLinesBuilt_; }
    const scale::HotKeysRecord& record() const { return record_; }
    controls::TFormStorage& FormStorage1() const { return *formStorage1_; }
    SettingsFileTransfer& fileTransfer() const { return *fileTransfer_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildKeyLines();
    // A key's name as shown; a long one is also the label's hint.
    void showKeyName(std::size_t index, const QString& name);

    Program& program_;
    // A close asked for while the window's own read or write runs waits for it.
    CloseAfterWork closeAfterWork_{*this};
    controls::TFormStorage* formStorage1_;
    std::unique_ptr<SettingsFileTransfer> fileTransfer_;
    scale::HotKeysRecord record_;
    bool keysChanged_ = false;
    bool keyLinesBuilt_ = false;
    bool closingChecked_ = false;

    QScrollArea* scrollBox1_ = nullptr;
    QLabel* label23_ = nullptr;
    QPushButton* button4_ = nullptr;
    std::array<QLabel*, scale::kHotKeyCount> keyLabels_{};
    std::array<controls::TExSpinEdit*, scale::kHotKeyCount> pluEdits_{};
    std::array<QPushButton*, scale::kHotKeyCount> pickButtons_{};
    std::array<QLabel*, scale::kHotKeyCount> nameLabels_{};
    std::array<QLabel*, scale::kHotKeyCount / kKeysPerRow> rowHeaders_{};
};

} // namespace vendrok::app
