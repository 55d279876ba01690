/*
 * Wires the goods editor's fields so that edits reach the changed mark, while stepped PLU numbers
 * and message previews wait behind two timers. Each showing restores the settings if that was not
 * yet done, loads a record and then fits the controls to the scale model. PLUEdited tells a typed
 * number from a stepped one, CurrentPLU holds the number in use, and goodsChanged_ decides whether
 * a close or a newly typed PLU first leads to a write. While a scale command runs, the timers'
 * work is put off.
 */
#include "app/goods_editor/tf_chn_goods.h"

#include "app/common/qt_text.h"
#include "app/common/settings_storage.h"
#include "app/common/settle_fields.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_editor/editor_debounce.h"
#include "app/goods_editor/editor_limits.h"
#include "app/goods_editor/editor_widgets.h"
#include "app/goods_editor/goods_model_rules.h"
#include "app/goods_editor/marker_split.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include "controls/dates/date_edit.h"
#include "controls/edits/currency_edit.h"
#include "controls/edits/ex_spin_edit.h"
#include "controls/form_storage/form_storage.h"
#include "platform/ui/timer.h"
#include "scale/codecs/goods_name_wrap.h"
#include "scale/commands/cmd_read_message.h"
#include "scale/context/scale_context.h"
#include "scale/models/model_traits.h"
#include "scale/records/message_record.h"
#include "scale/records/record_text.h"
#include "scale/session/scale_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vendrok::app {

namespace {

// The properties the settings file keeps.
const char* const kStoredProps[] = {
    "Edit1.Text",          "Edit2.Text",          "DateEdit1.Text",      "ExSpinEdit1.Value",
    "ExSpinEdit2.Value",   "ExSpinEdit3.Value",   "ExSpinEdit4.Value",   "ExSpinEdit5.Value",
    "CurrencyEdit2.Value", "CurrencyEdit1.Value", "ComboBox1.ItemIndex", "ComboBox2.ItemIndex",
    "ComboBox3.ItemIndex", "CheckBox1.Checked",
};

// The value an amount field showed when its text last changed.
constexpr const char* kShownAmount = "shownAmount";

// Qt reports the main key as Key_Return and the keypad's as Key_Enter; both count.
bool isEnterKey(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TF_ChnGoods::TF_ChnGoods(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      program_(program)
{
    setObjectName(QStringLiteral("F_ChnGoods"));
    setWindowTitle(QStringLiteral(" Ввод, изменение товаров (PLU)"));
    formStorage1_ =
        makeSettingsStorage(*this, "FormStorage1", program_.ProgramDir() / "FormINI" / "F_ChnGoods.INI",
                            QStringLiteral("TF_ChnGoods"), false);
    buildLayout();
    buildActions();
    // The handlers are tied straight to the controls and both timers, so these must exist by now.
    connectHandlers();
    for (const char* item : kStoredProps)
        formStorage1_->StoredProps().Add(QString::fromLatin1(item));
    formStorage1_->Loaded();
    // The window sees Enter before its controls do.
    QApplication::instance()->installEventFilter(this);
}

TF_ChnGoods::~TF_ChnGoods()
{
    // The timer callbacks and the application-wide filter use this window's members, so they are
    // cut off before those members go.
    mesUpdate_->stop();
    gdsUpdate_->stop();
    QApplication::instance()->removeEventFilter(this);
}

void TF_ChnGoods::connectHandlers()
{
    using controls::TExSpinEdit;
    connect(exSpinEdit1_, &TExSpinEdit::OnChange, this, &TF_ChnGoods::ExSpinEdit1Change);
    // Entering the field clears the mark, so leaving it without typing loads nothing.
    connect(exSpinEdit1_, &TExSpinEdit::OnEnter, this, [this] { PLUEdited = false; });
    connect(exSpinEdit1_, &TExSpinEdit::OnExit, this, &TF_ChnGoods::ExSpinEdit1Exit);
    // A spin click leaves the load to the timer, and clearing PLUEdited keeps the field's exit
    // from treating the number as a typed one.
    const auto spinClick = [this] {
        gdsUpdate_->start(kEditorDebounceMs);
        PLUEdited = false;
    };
    connect(exSpinEdit1_, &TExSpinEdit::OnTopClick, this, spinClick);
    connect(exSpinEdit1_, &TExSpinEdit::OnBottomClick, this, spinClick);
    gdsUpdate_->setCallback([this] {
        // When the answer is true the timer is already running again, so the load is only
        // postponed.
        if (!debounceWaits(program_, *this, *gdsUpdate_))
            LoadGoods();
    });

    for (TExSpinEdit* field : {exSpinEdit2_, exSpinEdit3_, exSpinEdit4_})
        connect(field, &TExSpinEdit::OnChange, this, &TF_ChnGoods::changed);
    connect(exSpinEdit5_, &TExSpinEdit::OnChange, this, [this] {
        changed();
        mesUpdate_->start(kEditorDebounceMs);
    });
    connect(edit1_, &QLineEdit::textChanged, this, [this] {
        changed();
        Edit1Change();
    });
    connect(edit2_, &QLineEdit::textChanged, this, [this] {
        changed();
        Edit2Change();
    });
    for (QComboBox* list : {comboBox1_, comboBox2_, comboBox3_, cbTypeGoods_})
        connect(list, &QComboBox::currentIndexChanged, this, &TF_ChnGoods::changed);
    // Qt sends activated only for the operator's own choice, while currentIndexChanged also
    // follows setCurrentIndex. Code that changes a list therefore reaches changed() but not these
    // handlers, and has to call them itself, as FormShow does.
    connect(comboBox1_, &QComboBox::activated, this, &TF_ChnGoods::ComboBox1Change);
    connect(comboBox2_, &QComboBox::activated, this, &TF_ChnGoods::ComboBox2Change);
    connect(comboBox3_, &QComboBox::activated, this, &TF_ChnGoods::ComboBox3Change);
    // The amount fields rewrite their text as the focus leaves them; only a
    // new value is a change.
    for (controls::TCurrencyEdit* amount : {currencyEdit1_, currencyEdit2_})
        connect(amount, &controls::TCurrencyEdit::OnChange, this, [this, amount] {
            // The last value is kept on the field as a dynamic property. 12.5 rewritten as 12.50
            // compares equal and changes nothing; the first report has no earlier value and counts
            // as a change.
            const QVariant before = amount->property(kShownAmount);
            const QVariant now = QVariant::fromValue(static_cast<double>(amount->GetValue()));
            amount->setProperty(kShownAmount, now);
            if (!before.isValid() || before != now)
                changed();
        });
    connect(dateEdit1_, &controls::TDateEdit::OnChange, this, &TF_ChnGoods::changed);
    connect(dateEdit1_, &controls::TDateEdit::OnSettle, this, &TF_ChnGoods::DateEdit1Exit);
    connect(checkBox1_, &QCheckBox::toggled, this, [this] {
        changed();
        mesUpdate_->start(kEditorDebounceMs);
    });
    mesUpdate_->setCallback([this] { MesUpdateTimer(); });

    connect(button1_, &QPushButton::clicked, this, &TF_ChnGoods::Button1Click);
    connect(button2_, &QPushButton::clicked, this, &QDialog::close);
    connect(button3_, &QPushButton::clicked, this, &TF_ChnGoods::Button3Click);
    connect(button4_, &QPushButton::clicked, this, &TF_ChnGoods::Button4Click);
    connect(button5_, &QPushButton::clicked, this, &TF_ChnGoods::Button5Click);
    connect(button6_, &QPushButton::clicked, this, &TF_ChnGoods::Button6Click);
}

bool TF_ChnGoods::openOn(std::int32_t plu)
{
    // Zero passes the check and means that no particular PLU was asked for; FormShow then keeps
    // the number already in the field.
    if (plu != 0 && !kEditorPluBounds.contains(plu)) {
        notice(QStringLiteral("Внимание"),
               outOfRangeNotice(QStringLiteral("Номер PLU"), plu, kEditorPluBounds),
               program_.services().window(scale::AppWindow::Main));
        return false;
    }
    // This has to be set before exec(), because FormShow reads it while the window is being shown;
    // closeEvent puts it back to 0. The true below is returned only after the window has closed.
    StartPLU = plu;
    exec();
    return true;
}

// While a scale command runs, its link waits let the windows' events in: the
// editor starts nothing of its own on the link then.
bool TF_ChnGoods::busy() const
{
    return program_.context().BusyDepth > 0;
}

// FormShow resets CurrentPLU to 0, and until it is set again the number comes from the field.
std::int32_t TF_ChnGoods::PLUNumber() const
{
    return CurrentPLU > 0 ? CurrentPLU : exSpinEdit1_->GetIntValue();
}

scale::ScaleModel TF_ChnGoods::model() const
{
    return program_.services().connection().effectiveModel();
}

// The model is asked for on each call, so the rules follow a change of connection without being
// stored here.
const GoodsModelRules& TF_ChnGoods::rules() const
{
    return goodsModelRules(model());
}

bool TF_ChnGoods::ask(const QString& question)
{
    return program_.dialog().askYes(QStringLiteral("внимание"), question, this);
}

void TF_ChnGoods::notice(const QString& title, const QString& text, QWidget* centreOn)
{
    program_.dialog().ShowDialog(title, text, scale::DialogIcon::Warning, scale::DialogButtons::Ok, true,
                                 centreOn);
}

QString TF_ChnGoods::nameForQuestions() const
{
    return qtText(scale::CollapseBlanks(edit1_->text().toStdString())).trimmed();
}

void TF_ChnGoods::ShowCommandStatus(const scale::CmdResult& status)
{
    showCommandStatus(*label23_, status);
}

// ---- Showing and closing ------------------------------------------------------

void TF_ChnGoods::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; a reload then would replace what the operator is editing.
    if (!event->spontaneous())
        FormShow();
}

void TF_ChnGoods::FormShow()
{
    // The stored settings are read for the first showing only; later ones start from what the
    // fields already hold.
    if (!restored_) {
        formStorage1_->RestoreFormSettings();
        restored_ = true;
    }
    CurrentPLU = 0;
    // Restored list positions do not send activated, so the dependent fields and the logo caption
    // are brought in line by hand.
    ComboBox1Change();
    ComboBox2Change();
    Edit2Change();
    // The opener's number goes in after the restore, or the stored PLU would overwrite it, and
    // before the load.
    if (StartPLU > 0)
        exSpinEdit1_->SetIntValue(StartPLU);
    LoadGoods();
    rebuildLogoList();
    applyModelRules();
}

void TF_ChnGoods::rebuildLogoList()
{
    const int chosen = comboBox1_->currentIndex();
    // Clearing and refilling the list would otherwise send currentIndexChanged and reach changed()
    // without any edit. The chosen position is carried over; position 2 falls back to 0 on a model
    // with two entries.
    const QSignalBlocker quiet(comboBox1_);
    comboBox1_->clear();
    comboBox1_->addItems({QStringLiteral("без логотипа"), QStringLiteral("РОСТЕСТ")});
    if (rules().logoEntries > 2)
        comboBox1_->addItem(QStringLiteral("другой логотип"));
    comboBox1_->setCurrentIndex(chosen >= 0 && chosen < comboBox1_->count() ? chosen : 0);
}

void TF_ChnGoods::applyModelRules()
{
    const GoodsModelRules& r = rules();
    const int ruler = r.rulerChars();
    QString marks;
    // Each tenth place is a bar and the others show their last digit, so 28 places read
    // 123456789|123456789|12345678.
    for (int i = 1; i <= ruler; ++i)
        marks += i % 10 == 0 ? QLatin1Char('|') : QChar(u'0' + i % 10);
    label28_->setText(marks);
    groupBox1_->setTitle(QStringLiteral(" образец наименования %1 x 2 ").arg(ruler));
    for (QLabel* line : {label4_, label5_, label28_})
        line->setFixedWidth(r.sampleWidth);
    groupBox2_->setEnabled(r.totalsEnabled);
    button5_->setEnabled(r.clearTotalsOnShow);
    comboBox3_->setEnabled(r.alignEnabled);
    if (!r.alignEnabled)
        comboBox3_->setCurrentIndex(scale::NameAlign::Centred);
    groupBox4_->setEnabled(r.cl);
}

void TF_ChnGoods::closeEvent(QCloseEvent* event)
{
    // The preview read registers itself as work with closeAfterWork_, and a close that arrives
    // while such work is held must not go on.
    if (closeAfterWork_.holdBack()) {
        event->ignore();
        return;
    }
    if (goodsChanged_) {
        // Button1Click returns nothing, so the flag is tested again afterwards to learn whether
        // the record is settled.
        Button1Click();
        // A write the scale refused keeps the window, so nothing typed is lost.
        if (goodsChanged_) {
            event->ignore();
            return;
        }
    }
    goodsChanged_ = false;
    StartPLU = 0;
    // A debounce still pending would otherwise start a load or a preview read after the window has
    // closed.
    mesUpdate_->stop();
    gdsUpdate_->stop();
    // The settings file keeps the numbers as the fields show them.
    settleFields(*this);
    formStorage1_->SaveFormSettings();
    QDialog::closeEvent(event);
}

// Esc and Enter come through the window first; the dialog's own handling of
// them (reject, default button) is never wanted here.
bool TF_ChnGoods::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

// On return to the window the focused field's text is selected, so typing replaces it. The PLU and
// name fields are not in the list and keep their caret.
void TF_ChnGoods::FormActivate()
{
    QWidget* focused = focusWidget();
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{exSpinEdit2_, exSpinEdit3_, exSpinEdit4_,
                                                              exSpinEdit5_, edit2_, dateEdit1_})
        if (field == focused && field->isEnabled())
            field->selectAll();
}

bool TF_ChnGoods::eventFilter(QObject* watched, QEvent* event)
{
    // QLabel has no click signal, so the release is caught here.
    if (watched == label24_ && event->type() == QEvent::MouseButtonRelease) {
        Label24Click();
        return true;
    }
    // Only a key that yields exactly one character can be the line marker; other keys go on to the
    // field.
    if (watched == edit1_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QChar typed = key->text().size() == 1 ? key->text().front() : QChar();
        if (!typed.isNull() && Edit1KeyPress(typed))
            return true;
    }
    // An ignored key event is passed up to the parent widgets and would come through this filter
    // again for each; accepting only the focused widget handles an Enter once.
    if (isEnterKey(event) && watched == QApplication::focusWidget()) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sits on the application, so an Enter in another window, such as a question
        // over this one, must be let through.
        if (widget && widget->window() == this && handleEnter(watched))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter in the PLU field loads that PLU; on a button it presses the button;
// in any other field it presses "Закрыть ".
bool TF_ChnGoods::handleEnter(QObject* watched)
{
    if (watched == exSpinEdit1_) {
        LoadGoods();
        // The number is loaded already, so leaving the field must not load it again.
        PLUEdited = false;
        return true;
    }
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        button->click();
        return true;
    }
    button2_->click();
    return true;
}

// ---- Fields -----------------------------------------------------------------------

// A PLU typed over an edited record offers the record's write first, under
// the PLU still shown; the PLU being typed is not settled for it. A number
// that settling brings into range is no typing.
void TF_ChnGoods::ExSpinEdit1Change()
{
    PLUEdited = true;
    // The focus test keeps a number set by code, such as the opener's PLU, from raising the
    // question while the operator is elsewhere.
    if (goodsChanged_ && exSpinEdit1_->hasFocus() && !exSpinEdit1_->isSettling() && !busy())
        writeAfterQuestion();
    // This must come after the write: with record 7 edited and 1 typed as the start of 12,
    // CurrentPLU is still 7 during the question and becomes 1 only here.
    CurrentPLU = exSpinEdit1_->GetIntValue();
}

void TF_ChnGoods::ExSpinEdit1Exit()
{
    if (PLUEdited)
        LoadGoods();
    PLUEdited = false;
}

void TF_ChnGoods::Edit1Change()
{
    // The setText below sends textChanged again; the guard ends that inner call at once, though
    // changed() still runs for it.
    if (inNameChange_)
        return;
    inNameChange_ = true;
    const QString text = edit1_->text();
    const int caret = edit1_->cursorPosition();
    const bool atEnd = caret == text.size();
    const auto params = program_.services().connection();
    scale::NameWrapParams wrap;
    // The room for a line depends on the model and on whether a logo is chosen, so a change of
    // logo has to come through here again.
    wrap.lineWidth =
        scale::nameLineWidth(params.effectiveModel(), comboBox1_->currentIndex() > 0, params.CAS_SprNumChar);
    wrap.lineMarker = program_.context().LineMarker;
    std::string line1;
    std::string line2;
    const scale::TResultAlign result =
        scale::WrapGoodsName(text.toStdString(), line1, line2, comboBox3_->currentIndex(), wrap);
    label4_->setText(qtText(result.Line1));
    label5_->setText(qtText(result.Line2));
    const QString corrected = qtText(result.JoinedName);
    // Comparing trimmed texts lets a blank typed at the end stand, so the next word can follow it;
    // otherwise the rewrite would remove it at once.
    if (corrected.trimmed() != text.trimmed()) {
        QString kept = corrected;
        while (!kept.isEmpty() && kept.back() == QLatin1Char(' '))
            kept.chop(1);
        edit1_->setText(kept);
        // A caret at the end stays at the end, and one inside the text keeps its place unless the
        // text became shorter: 20 in a text cut to 18 becomes 18.
        edit1_->setCursorPosition(atEnd ? static_cast<int>(kept.size()) : std::min<int>(caret, kept.size()));
    }
    inNameChange_ = false;
}

// The line marker typed into the name splits it there, when the first line
// still fits the scale's line.
bool TF_ChnGoods::Edit1KeyPress(QChar& key)
{
    const QString marker = qtText(program_.context().LineMarker);
    // An empty or longer marker cannot match a single key, so the key is left to the field.
    if (marker.size() != 1 || key != marker.front())
        return false;
    const int width = rules().markerWidth(comboBox1_->currentIndex() > 0);
    const MarkerSplit split = splitAtMarker(edit1_->text(), edit1_->cursorPosition(), marker, width);
    if (split.refused) {
        notice(QStringLiteral("Внимание!"),
               QStringLiteral("Ввод \"разделения строки\" в данной позиции не возможен,\rтак как первая "
                              "разделяемая строка будет\rбольше допустимых %1 символов.")
                   .arg(width),
               this);
        edit1_->setText(split.text);
        // setText runs Edit1Change, which may rewrite the name, so the caret is limited by the
        // text now in the field and not by the split's own text.
        edit1_->setCursorPosition(std::min<int>(split.caret, edit1_->text().size()));
        return true;
    }
    edit1_->setText(split.text);
    edit1_->setCursorPosition(std::min<int>(split.caret, edit1_->text().size()));
    // splitAtMarker only measures the second line and leaves its text whole.
    if (split.secondLineCut)
        notice(QStringLiteral("Внимание!"),
               QStringLiteral(
                   "Произведено усечение 2-ой строки, так как\rее длина больше допустимых %1 символов.")
                   .arg(width),
               this);
    // The marker is already in the new text; returning true swallows the key so it is not typed a
    // second time.
    return true;
}

void TF_ChnGoods::Edit2Change()
{
    label15_->setText(edit2_->text());
}

void TF_ChnGoods::ComboBox1Change()
{
    const int logo = comboBox1_->currentIndex();
    // The positions follow rebuildLogoList: 0 is no logo, 1 has an editable caption, and 2 shows
    // the panel without picture or caption.
    const bool rostest = logo == 1;
    const bool textAllowed = rostest && rules().logoTextEnabled;
    logoTextLabel_->setEnabled(textAllowed);
    edit2_->setEnabled(textAllowed);
    panel1_->setVisible(logo == 1 || logo == 2);
    image1_->setVisible(rostest);
    label15_->setVisible(rostest);
    // The choice of a logo changes the line width, so the name is wrapped anew.
    Edit1Change();
}

void TF_ChnGoods::ComboBox2Change()
{
    const QString refusal = rules().dateRefusal;
    if (comboBox2_->currentIndex() == 2 && !refusal.isEmpty()) {
        // Falling back by code does not send activated, so this handler is not entered again. The
        // position is read anew below, so the day and date fields follow the fallback and not the
        // refused choice.
        comboBox2_->setCurrentIndex(0);
        notice(QStringLiteral("Внимание"), refusal, program_.services().window(scale::AppWindow::Main));
    }
    const int kind = comboBox2_->currentIndex();
    daysLabel_->setEnabled(kind == 1);
    exSpinEdit3_->setEnabled(kind == 1);
    dateLabel_->setEnabled(kind == 2);
    dateEdit1_->setEnabled(kind == 2);
}

void TF_ChnGoods::ComboBox3Change()
{
    // The wrap must run first: it fills both sample lines with the new alignment, and the name is
    // then put together from them. The other way round the name would take the old alignment.
    Edit1Change();
    edit1_->setText(label4_->text() + label5_->text());
}

void TF_ChnGoods::DateEdit1Exit()
{
    // An empty or unreadable date is replaced by the current time of the program's clock when the
    // field settles.
    if (dateEdit1_->text().trimmed().isEmpty() || !dateEdit1_->HoldsDateText())
        dateEdit1_->SetDateValue(scale::NowValue(program_.context().clock));
}

void TF_ChnGoods::MesUpdateTimer()
{
    if (debounceWaits(program_, *this, *mesUpdate_))
        return;
    // The old preview goes before the read, so it does not stand beside a new number, nor stay
    // when the box is off or the number is 0.
    label24_->setText(QStringLiteral(" "));
    const std::int32_t number = exSpinEdit5_->GetIntValue();
    QString preview;
    if (checkBox1_->isChecked() && number != 0) {
        // The mark covers the whole read, during which the link lets window events in; closeEvent
        // consults it.
        const CloseAfterWork::Work work(closeAfterWork_);
        const GoodsModelRules& r = rules();
        QFont font = label24_->font();
        font.setPointSize(r.previewFontSize);
        label24_->setFont(font);
        scale::MessageCmdRecord message;
        scale::ScaleSession session(program_.context());
        scale::CmdReadMessage(session, program_.writeMode(), number, message);
        if (message.Result.Error != 0) {
            preview = qtText(message.Result.Msg);
        } else {
            QStringList lines;
            // The message must hold at least previewLines lines, up to 19 with the present rules.
            for (int i = 0; i < r.previewLines; ++i) {
                QString line = qtText(message.Message.S[static_cast<std::size_t>(i)]);
                while (!line.isEmpty() && line.back().isSpace())
                    line.chop(1);
                lines << line;
            }
            // Only empty lines at the end are dropped; those between texts stay, so the preview
            // keeps the message's layout.
            while (!lines.isEmpty() && lines.back().isEmpty())
                lines.removeLast();
            preview = lines.join(QLatin1Char('\n'));
        }
        label24_->setText(preview);
    }
    // The count includes inner blanks and line breaks: the lines AB and CD give 5.
    const QString trimmed = preview.trimmed();
    label26_->setText(trimmed.isEmpty() ? QStringLiteral(" 0 симв.")
                                        : QStringLiteral(" %1 симв.").arg(trimmed.size()));
}

} // namespace vendrok::app
