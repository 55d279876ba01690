/*
 * Lets the operator see, edit, read and write the goods number and name behind each hot key of the
 * scale. The constructor makes the frame and buttons, while the key lines are made at the first
 * showing and filled by ReadHotKeys() at each new one. Edits, labels and record_.Keys share one
 * index, the key number less one. Values reach the edits from the scale, from typing, from the
 * goods table or from an imported file, and go out through WriteHotKeys(). keysChanged_ links
 * these paths: closing offers a write while it is set.
 */
#include "app/hot_keys/tf_keys_plu.h"

#include "app/common/escape_to_close.h"
#include "app/common/qt_text.h"
#include "app/common/settings_storage.h"
#include "app/common/settle_fields.h"
#include "app/common/spin_setup.h"
#include "app/common/window_parts.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/program/program.h"
#include "app/scale_settings/settings_file_transfer.h"
#include "app/services/window_services.h"
#include "app/table_window/tf_search.h"

#include "controls/edits/ex_spin_edit.h"
#include "controls/form_storage/form_storage.h"
#include "controls/form_storage/stored_prop_list.h"
#include "platform/text_utils.h"
#include "scale/commands/cmd_hot_keys.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/records/record_lookup.h"
#include "scale/records/record_text.h"
#include "scale/session/scale_session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vendrok::app {

namespace {

// 0 is a key without goods: it must read and write back as 0.
constexpr scale::SpinBounds kKeyPlu{0, 4000};
// Names longer than this do not fit their label and are shown as its hint too.
constexpr qsizetype kNameFits = 30;
// Steps in pixels down the list: an edit 22 high in a step of 25 leaves a gap of 3 to the next
// one.
constexpr int kLineStep = 25;
constexpr int kHeaderStep = 30;
constexpr int kNameWidth = 420;

const char* const kRowHeader = "=== %1 РЯД КЛАВИШ =====================================";

} // namespace

TF_KeysPLU::TF_KeysPLU(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), program_(program)
{
    setObjectName(QStringLiteral("F_KeysPLU"));
    setWindowTitle(QStringLiteral(" Установки товара для горячих клавиш весов"));
    // Never saved or restored by itself: only the export and the import use
    // it, with the key lines' items added when the lines are made.
    formStorage1_ =
        makeSettingsStorage(*this, "FormStorage1", program_.ProgramDir() / "FormINI" / "F_KeysPLU.INI",
                            QStringLiteral("TF_KeysPLU"), false);
    buildLayout();
    // The storage is finished here with no key items in it yet; buildKeyLines() adds them later,
    // so an export or import relies on the window having been shown once.
    formStorage1_->Loaded();
    fileTransfer_ = std::make_unique<SettingsFileTransfer>(*formStorage1_, program_.dialog(), *this,
                                                           QStringLiteral("горячие клавиши весов.ini"));
}

TF_KeysPLU::~TF_KeysPLU() = default;

void TF_KeysPLU::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    scrollBox1_ = new QScrollArea(this);
    scrollBox1_->setObjectName(QStringLiteral("ScrollBox1"));
    // The key lines are placed by fixed coordinates without a layout, so their widget must keep
    // the size buildKeyLines() gives it and be scrolled, not squeezed to the visible area.
    scrollBox1_->setWidgetResizable(false);
    layout->addWidget(scrollBox1_, 1);

    label23_ = makeStatusLabel(this);
    layout->addWidget(label23_);

    auto* button2 = makeWindowButton(this, "Button2", QStringLiteral("Записать "),
                                     QStringLiteral(" F2, записать клавиши в весы   "));
    auto* button3 = makeWindowButton(this, "Button3", QStringLiteral(" Считать "),
                                     QStringLiteral(" F5, считать клавиши из весов "));
    button4_ = makeWindowButton(this, "Button4", QStringLiteral("Закрыть "));
    auto* button5 = makeWindowButton(this, "Button5", QStringLiteral("в файл"));
    auto* button6 = makeWindowButton(this, "Button6", QStringLiteral("из файла"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button5);
    buttons->addWidget(button6);
    buttons->addStretch(1);
    for (QPushButton* button : {button2, button3, button4_})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(button2, &QPushButton::clicked, this, &TF_KeysPLU::Button2Click);
    connect(button3, &QPushButton::clicked, this, &TF_KeysPLU::Button3Click);
    connect(button4_, &QPushButton::clicked, this, &QDialog::close);
    // fileTransfer_ does not exist yet when this runs, as the constructor creates it after
    // buildLayout(). The lambda reads the member at the click, so the order does no harm; passing
    // the object itself here would.
    connect(button5, &QPushButton::clicked, this, [this] { fileTransfer_->exportToFile(); });
    connect(button6, &QPushButton::clicked, this, &TF_KeysPLU::Button6Click);

    addWindowKey(*this, "Action1", QKeySequence(Qt::Key_F2), [this] { Button2Click(); });
    addWindowKey(*this, "Action2", QKeySequence(Qt::Key_F5), [this] { Button3Click(); });
    new EscapeToClose(*this, *button4_);
}

// Places one line per key under a header for each block of kKeysPerRow keys, with top as the
// running height. The first header stands at 4, which moves top to 34 for key 1; a second key in
// the same block stands at 59. ReadHotKeys() and the other loops index the arrays filled here, so
// this must run before them.
void TF_KeysPLU::buildKeyLines()
{
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("KeyLines"));
    QFont headerFont = lines->font();
    headerFont.setBold(true);
    int top = 4;
    int width = 0;
    for (std::size_t i = 0; i < scale::kHotKeyCount; ++i) {
        const int key = static_cast<int>(i) + 1;
        if (i % kKeysPerRow == 0) {
            const std::size_t row = i / kKeysPerRow;
            auto* header = new QLabel(QString::fromUtf8(kRowHeader).arg(row + 1), lines);
            header->setObjectName(QStringLiteral("RowHeader%1").arg(row + 1));
            header->setFont(headerFont);
            header->setStyleSheet(QStringLiteral("color: blue;"));
            header->move(8, top);
            header->adjustSize();
            rowHeaders_[row] = header;
            top += kHeaderStep;
        }
        auto* label = new QLabel(QStringLiteral("кл %1").arg(key), lines);
        label->setObjectName(QStringLiteral("L1%1").arg(key));
        label->setGeometry(8, top + 3, 48, 20);

        auto* edit = makeSpinEdit(lines, "", kKeyPlu, 0, 4);
        // The number follows a fixed two-character prefix without padding, so key 1 is N01 and key
        // 12 is N012. The same scheme names the pick button B012, from which pickGoodsFor() gets
        // its key back, and the storage items below are built from these names, so a changed name
        // would no longer match the files already exported.
        edit->setObjectName(QStringLiteral("N0%1").arg(key));
        edit->setGeometry(60, top, 90, 22);
        connect(edit, &controls::TExSpinEdit::OnChange, this, [this] { keysChanged_ = true; });

        auto* pick = new QPushButton(QStringLiteral("..."), lines);
        pick->setObjectName(QStringLiteral("B0%1").arg(key));
        // In a dialog Qt lets Enter press an auto-default button, so without this Enter in a
        // number field could open the goods table.
        pick->setAutoDefault(false);
        pick->setGeometry(154, top, 26, 22);
        connect(pick, &QPushButton::clicked, this, &TF_KeysPLU::Button1Click);

        auto* name = new QLabel(QStringLiteral("нет данных"), lines);
        name->setTextFormat(Qt::PlainText); // a goods name is never markup
        name->setObjectName(QStringLiteral("L2%1").arg(key));
        name->setGeometry(186, top + 3, kNameWidth, 20);
        // QRect::right() is the last pixel inside, so with a left edge of 186 and a width of 420
        // it gives 605, and the lines become 613 wide.
        width = std::max(width, name->geometry().right() + 8);

        keyLabels_[i] = label;
        pluEdits_[i] = edit;
        pickButtons_[i] = pick;
        nameLabels_[i] = name;
        // Both the number and the shown name are stored, so an import brings back the names as
        // they were at the export and not those now in the scale.
        formStorage1_->StoredProps().Add(
            controls::MakeStoredPropName(edit->objectName(), QStringLiteral("Value")), edit);
        formStorage1_->StoredProps().Add(
            controls::MakeStoredPropName(name->objectName(), QStringLiteral("Caption")), name);
        top += kLineStep;
    }
    lines->resize(width, top + 4);
    // The scroll area takes ownership of the widget, which was made without a parent.
    scrollBox1_->setWidget(lines);
    // The scroll bar's width is added so that it does not cover the right end of the names.
    scrollBox1_->setMinimumSize(width + scrollBox1_->verticalScrollBar()->sizeHint().width() + 4, 360);
    keyLinesBuilt_ = true;
}

void TF_KeysPLU::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Coming back from the task bar is no new showing: the edits stay.
    if (event->spontaneous())
        return;
    // The lines are made once and kept for later showings; making them again would add their items
    // to the storage a second time. They have to exist before the read below fills them.
    if (!keyLinesBuilt_)
        buildKeyLines();
    ReadHotKeys();
}

// Unsaved changes are offered for writing first; the window closes whatever
// the answer.
void TF_KeysPLU::closeEvent(QCloseEvent* event)
{
    // Comes before the question: while a read or write holds the close back, the event is dropped
    // without asking anything.
    if (closeAfterWork_.holdBack()) {
        event->ignore();
        return;
    }
    // The question and the write can let further events in. The flag keeps a second close arriving
    // meanwhile from asking again.
    if (keysChanged_ && !closingChecked_) {
        closingChecked_ = true;
        Button2Click();
        closingChecked_ = false;
    }
    QDialog::closeEvent(event);
}

// Read, write and the goods pick start nothing while a command runs (the
// window's own read, whose waits let its keys through).
void TF_KeysPLU::Button3Click()
{
    if (scale::refusedWhileBusy(program_.context()))
        return;
    // A yes replaces whatever was typed and not yet written, since ReadHotKeys() fills all the
    // edits anew.
    if (program_.services().askYes("внимание", "Считать настройки горячих клавиш ?",
                                   scale::AppWindow::GoodsEditor))
        ReadHotKeys();
}

// The write takes the keys as they show once settled: a PLU typed beyond
// its bounds goes as the field brings it into them.
void TF_KeysPLU::Button2Click()
{
    // The busy check stands first, so while a command runs the fields are not even settled. Either
    // refusal returns before keysChanged_ is cleared, and the next close asks again.
    if (scale::refusedWhileBusy(program_.context()) || !settleFields(*this))
        return;
    if (program_.services().askYes("внимание", "Записать горячие клавиши ?", scale::AppWindow::GoodsEditor))
        WriteHotKeys();
    keysChanged_ = false;
}

void TF_KeysPLU::showKeyName(std::size_t index, const QString& name)
{
    QLabel* label = nameLabels_[index];
    label->setText(name);
    // A name of 30 characters gets no hint, one of 31 does. The empty string also removes the hint
    // a longer name left on this line before.
    label->setToolTip(name.size() > kNameFits ? name : QString());
}

// Every line takes what the read brought, also after a failure: keys the
// read did not reach show no goods.
void TF_KeysPLU::ReadHotKeys()
{
    // Lives until the method returns, so the close is held back through the command and also while
    // the lines are being filled.
    const CloseAfterWork::Work work(closeAfterWork_);
    scale::ScaleContext& ctx = program_.context();
    ctx.Log.ClearLog();
    scale::ScaleSession session(ctx);
    scale::CmdReadHotKeys(session, program_.writeMode(), record_);
    showCommandStatus(*label23_, record_.Result);
    for (std::size_t i = 0; i < scale::kHotKeyCount; ++i) {
        const scale::HotKeyEntry& entry = record_.Keys[i];
        pluEdits_[i]->SetIntValue(entry.PLU);
        const QString name = qtText(entry.Name.str());
        // Trimming serves only to detect a blank name; any other name is shown with its blanks as
        // read.
        showKeyName(i, name.trimmed().isEmpty() ? QString::fromUtf8(kNoName) : name);
    }
    // Cleared after the loop, so that filling the edits, whose OnChange sets the flag, does not
    // count as a change by the operator.
    keysChanged_ = false;
}

void TF_KeysPLU::WriteHotKeys()
{
    const CloseAfterWork::Work work(closeAfterWork_);
    scale::ScaleContext& ctx = program_.context();
    ctx.Log.ClearLog();
    std::array<scale::HotKeyEntry, scale::kHotKeyCount> keys;
    for (std::size_t i = 0; i < scale::kHotKeyCount; ++i) {
        keys[i].PLU = pluEdits_[i]->GetIntValue();
        keys[i].Name = nameLabels_[i]->text().toStdString();
    }
    scale::ScaleSession session(ctx);
    scale::CmdWriteHotKeys(session, keys, record_);
    // Taken over after the command whatever its result, so record_ then holds what was sent from
    // the window.
    record_.Keys = keys;
    showCommandStatus(*label23_, record_.Result);
}

void TF_KeysPLU::Button1Click()
{
    if (scale::refusedWhileBusy(program_.context()))
        return;
    // All pick buttons share this slot, so the sender tells them apart. Called other than by a
    // button's signal, it passes an empty name, which holds no key number.
    const auto* button = qobject_cast<const QPushButton*>(sender());
    pickGoodsFor(button ? button->objectName() : QString());
}

void TF_KeysPLU::pickGoodsFor(const QString& buttonName)
{
    // The key's number follows "B0"; a name without one opens the table all
    // the same and changes nothing.
    bool isNumber = false;
    // For "B012" this cuts off "B0" and gives key 12, which is index 11 below.
    const int key = buttonName.mid(2).toInt(&isNumber);
    program_.tables()->lists().ShowGoodsTable(true);
    const TF_Search& goods = program_.tables()->F_SearchGoods();
    // Only a pick with Enter counts; the goods rows carry their PLU as ID.
    if (goods.ResultChosen != PickResult::Picked || !isNumber || key < 1 ||
        key > static_cast<int>(scale::kHotKeyCount))
        return;
    bool isPlu = false;
    const int plu = QString::fromStdString(goods.ResultID).toInt(&isPlu);
    const scale::ScaleContext& ctx = program_.context();
    // An ID that is not a number takes the same way out as a PLU the goods list does not hold: -1,
    // and the key keeps its number and name.
    const long found = isPlu ? scale::FindGoodsByPLU(ctx.Records.goods(), plu) : -1;
    if (found < 0)
        return;
    const scale::GoodsRecord& record = ctx.Records.goods()[static_cast<std::size_t>(found)];
    const auto index = static_cast<std::size_t>(key - 1);
    showKeyName(index, qtText(platform::trim(scale::CollapseBlanks(record.Name.str()))));
    pluEdits_[index]->SetIntValue(record.PLU);
}

void TF_KeysPLU::Button6Click()
{
    if (!fileTransfer_->importFromFile())
        return;
    // The import sets the label texts through the storage and not through showKeyName(). Passing
    // each text through it once more brings the hints in line with the new names.
    for (std::size_t i = 0; i < scale::kHotKeyCount; ++i)
        showKeyName(i, nameLabels_[i]->text());
    // The imported keys are so far in the window only, so closing must offer to write them.
    keysChanged_ = true;
    program_.services().ShowDialog("Внимание!",
                                   "Загруженные коды товаров, для горячих клавиш,\r"
                                   "могут не совпадать с текущими названиями товаров,\r"
                                   "которые находятся в данный момент в весах.\r"
                                   "Для обновления названий товаров,\r"
                                   "нажмите кнопку записать, потом считать.",
                                   scale::DialogIcon::Information, scale::DialogButtons::Ok, true,
                                   scale::AppWindow::Main);
}

} // namespace vendrok::app
