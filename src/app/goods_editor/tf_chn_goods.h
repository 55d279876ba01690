#pragma once

#include "app/common/close_after_work.h"
#include "scale/models/scale_model.h"
#include "scale/records/cmd_result.h"
#include "scale/records/goods_record.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vendrok::ui {
class Timer;
}
namespace vendrok::controls {
class TCurrencyEdit;
class TDateEdit;
class TExSpinEdit;
class TFormStorage;
} // namespace vendrok::controls

namespace vendrok::app {

class Program;
struct GoodsModelRules;

// The goods editor: one goods record (PLU) of the selected scale, its fields
// enabled and sized by the scale model, read (F5), written (F2), deleted (F8)
// and its sales totals cleared (Alt+F8), each after a question; in the
// memory-only write mode the commands work on the goods set instead of the
// scale. It lives for the whole run and is shown modally; most questions of
// the program are centred on it.
class TF_ChnGoods : public QDialog {
    Q_OBJECT

public:
    TF_ChnGoods(Program& program, QWidget* parent);
    ~TF_ChnGoods() override;

    // The PLU to show at the next showing (0: the one the field holds); the
    // openers set it, every close clears it.
    std::int32_t StartPLU = 0;
    // Shows the editor modally on that PLU (0: the field's). A PLU the editor
    // cannot take is refused with a message and nothing opens; false then.
    bool openOn(std::int32_t plu);

    // The PLU the commands act on: the one whose record the window holds, or
    // the field's value before any change.
    std::int32_t PLUNumber() const;
    bool GoodsChanged() const { return goodsChanged_; }
    const scale::GoodsRecord& GoodsBuffer() const { return goodsBuffer_; }

    // Read (F5), write (F2), delete (F8), clear totals (Alt+F8), each after
    // its question; the message preview's click (Ctrl+M) and the picker.
    // The write, the delete and the clearing take the fields as they show
    // once settled (the one being typed in as leaving it would leave it);
    // a field that refuses its text stops them before the question.
    void Button3Click();
    void Button1Click();
    void Button4Click();
    void Button5Click();
    void Label24Click();
    void Button6Click();
    // Shows the record of PLUNumber().
    void LoadGoods();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // tf_chn_goods_layout.cpp
    void buildLayout();
    void buildActions();
    void connectHandlers();
    // tf_chn_goods.cpp
    void FormShow();
    void FormActivate();
    void applyModelRules();
    scale::ScaleModel model() const;
    const GoodsModelRules& rules() const;
    bool busy() const;
    bool ask(const QString& question);
    void notice(const QString& title, const QString& text, QWidget* centreOn);
    QString nameForQuestions() const;
    void ShowCommandStatus(const scale::CmdResult& status);
    void changed() { goodsChanged_ = true; }
    bool handleEnter(QObject* watched);
    // Fields
    void ExSpinEdit1Change();
    void ExSpinEdit1Exit();
    void Edit1Change();
    bool Edit1KeyPress(QChar& key);
    void Edit2Change();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void DateEdit1Exit();
    void MesUpdateTimer();
    void rebuildLogoList();
    // tf_chn_goods_commands.cpp
    void showRecord(const scale::GoodsRecord& record);
    // The write after its question, the fields taken as they stand.
    void writeAfterQuestion();
    void fillBufferFromFields();
    // A number from a record into its field; beyond the field's bounds it is
    // not taken and named in `refused` instead.
    void takeNumber(controls::TExSpinEdit* field, std::int64_t value, const QString& what,
                    QStringList& refused);

    Program& program_;
    // A close asked for while the editor's own read, write, deletion or
    // totals clearing runs waits for it.
    CloseAfterWork closeAfterWork_{*this};
    controls::TFormStorage* formStorage1_ = nullptr;
    bool restored_ = false;
    bool goodsChanged_ = false;
    bool loading_ = false;
    bool inNameChange_ = false;
    bool PLUEdited = false;
    std::int32_t CurrentPLU = 0;
    scale::GoodsRecord goodsBuffer_;
    scale::CmdResult DeleteStatus;
    scale::CmdResult TotalsStatus;

    controls::TExSpinEdit* exSpinEdit1_ = nullptr; // PLU
    controls::TExSpinEdit* exSpinEdit2_ = nullptr; // item code
    controls::TExSpinEdit* exSpinEdit3_ = nullptr; // days
    controls::TExSpinEdit* exSpinEdit4_ = nullptr; // group code
    controls::TExSpinEdit* exSpinEdit5_ = nullptr; // message number
    QLineEdit* edit1_ = nullptr;                   // name
    QLineEdit* edit2_ = nullptr;                   // logo text
    QGroupBox* groupBox1_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label28_ = nullptr;
    QComboBox* comboBox1_ = nullptr; // logo
    QLabel* logoTextLabel_ = nullptr;
    QWidget* panel1_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* label15_ = nullptr;
    controls::TCurrencyEdit* currencyEdit1_ = nullptr; // price
    controls::TCurrencyEdit* currencyEdit2_ = nullptr; // tare
    QComboBox* comboBox2_ = nullptr;                   // shelf-life kind
    QLabel* daysLabel_ = nullptr;
    controls::TDateEdit* dateEdit1_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QPushButton* button6_ = nullptr;
    QComboBox* comboBox3_ = nullptr; // alignment
    QGroupBox* groupBox3_ = nullptr;
    QLabel* label24_ = nullptr;
    QLabel* label26_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
    QGroupBox* groupBox2_ = nullptr;
    QLabel* label20_ = nullptr;
    QLabel* label21_ = nullptr;
    QLabel* label22_ = nullptr;
    QGroupBox* groupBox4_ = nullptr;
    QComboBox* cbTypeGoods_ = nullptr;
    QLabel* label23_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    QPushButton* button3_ = nullptr;
    QPushButton* button4_ = nullptr;
    QPushButton* button5_ = nullptr;
    // The 300 ms debounces of the message preview and of the PLU spin buttons.
    std::unique_ptr<ui::Timer> mesUpdate_;
    std::unique_ptr<ui::Timer> gdsUpdate_;
};

} // namespace vendrok::app
