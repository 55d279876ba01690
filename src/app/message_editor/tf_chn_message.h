#pragma once

#include "app/common/close_after_work.h"
#include "scale/models/scale_model.h"
#include "scale/records/message_record.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;
class QTextEdit;

namespace vendrok::ui {
class Timer;
}
namespace vendrok::controls {
class TExSpinEdit;
class TFormStorage;
} // namespace vendrok::controls

namespace vendrok::app {

class Program;
struct MessageModelRules;

// The message editor: one scale message by its number, edited as a block of
// fixed-width lines (50 or 54 characters, 8 lines or 19 on the CL3000), read
// (F5), written (F2) or erased (F8) after a question, on the scale or in
// program memory as the write mode says. It lives for the whole run and is
// shown modally.
class TF_ChnMessage : public QDialog {
    Q_OBJECT

public:
    TF_ChnMessage(Program& program, QWidget* parent);
    ~TF_ChnMessage() override;

    // The number to show at every showing while above 0 (set by the messages
    // table's hooks, never cleared).
    std::int32_t StartMessage = 0;
    // The number to show when the window is next shown or activated;
    // cleared when applied (the goods editor sets it).
    std::int32_t ActivateMessage = 0;
    // Shows the editor modally; with a number (not 0) it starts on that one.
    // A number the editor cannot take is refused with a message and nothing
    // opens; false then.
    bool openOn(std::int32_t number);

    // The number the commands act on: the message whose text the memo holds,
    // or the field's value before any change.
    std::int32_t MessageNumber() const;
    std::int32_t numberFieldValue() const;
    bool MessageChanged() const { return messageChanged_; }
    const scale::MessageCmdRecord& EditRecord() const { return editRecord_; }

    void LoadMessage();
    // The write and the erase take the number as the field shows it once
    // settled (brought into its range as leaving the field would).
    void Button1Click(); // write, F2
    void Button3Click(); // read, F5
    void Button4Click(); // erase, F8

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildLayout();
    void buildActions();
    void connectHandlers();
    void FormShow();
    void applyModelLayout();
    scale::ScaleModel model() const;
    MessageModelRules rules() const;
    bool busy() const;
    bool ask(const QString& question);
    void ShowCommandStatus(const scale::CmdResult& status);
    void Memo1Change();
    void ExSpinEdit1Change();
    // The write after its question, the number taken as it stands.
    void writeAfterQuestion();
    // The memo's displayed lines within the cap.
    QStringList cappedLines();

    Program& program_;
    // A close asked for while the editor's own read, write or erase runs
    // waits for it.
    CloseAfterWork closeAfterWork_{*this};
    controls::TFormStorage* formStorage1_ = nullptr;
    bool restored_ = false;
    bool messageChanged_ = false;
    bool inMemoChange_ = false;
    bool NumberEdited = false;
    std::int32_t CurrentMessage = 0;
    scale::MessageCmdRecord editRecord_;
    scale::MessageCmdRecord EraseRecord;

    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label23_ = nullptr;
    QTextEdit* memo1_ = nullptr;
    controls::TExSpinEdit* exSpinEdit1_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    QPushButton* button3_ = nullptr;
    QPushButton* button4_ = nullptr;
    std::unique_ptr<ui::Timer> msgUpdate_; // delayed load after spin-button clicks
};

} // namespace vendrok::app
