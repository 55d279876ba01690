/*
 * Dialog that reads, edits, writes and erases one numbered message of the scale. Showing the
 * window, leaving or confirming the number field, the spin buttons' timer and the read button lead
 * to LoadMessage, which replaces the memo's text; writes go through writeAfterQuestion.
 * messageChanged_ marks text the scale has not yet accepted, and CurrentMessage holds the number
 * that text belongs to. Filling the memo from code runs Memo1Change too, which sets the mark, so
 * such code puts it right afterwards. While busy() holds, a load is put off by the timer and the
 * other commands do not start.
 */
#include "app/message_editor/tf_chn_message.h"

#include "app/common/escape_to_close.h"
#include "app/common/qt_text.h"
#include "app/common/settings_storage.h"
#include "app/common/settle_fields.h"
#include "app/common/spin_setup.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_editor/editor_debounce.h"
#include "app/goods_editor/editor_limits.h"
#include "app/goods_editor/editor_widgets.h"
#include "app/main_window/help_pages.h"
#include "app/message_editor/message_model_rules.h"
#include "app/message_editor/message_text_lines.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include "controls/edits/ex_spin_edit.h"
#include "controls/form_storage/form_storage.h"
#include "platform/ui/timer.h"
#include "scale/commands/cmd_delete_message.h"
#include "scale/commands/cmd_read_message.h"
#include "scale/commands/cmd_write_message.h"
#include "scale/context/scale_context.h"
#include "scale/session/scale_session.h"
#include "scale/store/record_store.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

namespace vendrok::app {

namespace {

const QString kMemoHeading = QStringLiteral("Редактируемое сообщение");

QFont memoFont()
{
    return fixedPitchFont(15, true);
}

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 32;
}

QString rightTrimmed(QString text)
{
    while (!text.isEmpty() && isBlankOrControl(text.back()))
        text.chop(1);
    return text;
}

// Serves to tell a blank line from a filled one in LoadMessage; the text kept there goes through
// rightTrimmed, so its leading blanks survive.
QString trimmedBoth(const QString& text)
{
    int from = 0;
    while (from < text.size() && isBlankOrControl(text[from]))
        ++from;
    return rightTrimmed(text.mid(from));
}

// The column ruler: "123456789|" repeated, cut to the width.
QString columnRuler(int columns)
{
    QString ruler;
    for (int i = 1; i <= columns; ++i)
        ruler += i % 10 == 0 ? QLatin1Char('|') : QChar(u'0' + i % 10);
    return ruler;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without this a QDialog would let Enter click a button, while here Enter in the number field
    // loads the message.
    button->setAutoDefault(false);
    button->setToolTip(hint);
    return button;
}

} // namespace

TF_ChnMessage::TF_ChnMessage(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      program_(program)
{
    setObjectName(QStringLiteral("F_ChnMessage"));
    setWindowTitle(QStringLiteral(" Ввод, изменение сообщений"));
    formStorage1_ =
        makeSettingsStorage(*this, "FormStorage1", program_.ProgramDir() / "FormINI" / "F_ChnMessage.INI",
                            QStringLiteral("TF_ChnMessage"), false);
    buildLayout();
    buildActions();
    connectHandlers();
    formStorage1_->StoredProps().Add(QStringLiteral("ExSpinEdit1.Value"));
    formStorage1_->Loaded();
}

TF_ChnMessage::~TF_ChnMessage()
{
    // The timer's callback captures this, so it must not fire once destruction has begun.
    msgUpdate_->stop();
}

void TF_ChnMessage::buildLayout()
{
    const QFont fixed = memoFont();
    const auto fixedLabel = [&](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(fixed);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return label;
    };
    memo1_ = new QTextEdit(this);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setFont(fixed);
    memo1_->setAcceptRichText(false);
    memo1_->setTabChangesFocus(true);
    // dropLinesBeyond counts lines by the same rule, at a blank or else hard at the column, so the
    // memo's wrapping and that count have to change together. applyModelLayout sets the column.
    memo1_->setLineWrapMode(QTextEdit::FixedColumnWidth);
    memo1_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Screen readers do not follow the heading label to a text box.
    memo1_->setAccessibleName(kMemoHeading);

    label4_ = new QLabel(this);
    label4_->setObjectName(QStringLiteral("Label4"));
    QFont bold = font();
    bold.setBold(true);
    label4_->setFont(bold);
    label4_->setBuddy(memo1_);
    label3_ = fixedLabel("Label3");
    label3_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label2_ = fixedLabel("Label2");
    label2_->setStyleSheet(QStringLiteral("color: blue"));
    label2_->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
    label5_ = fixedLabel("Label5");
    label5_->setText(QStringLiteral("9\n10\n1\n2\n3\n4\n5\n6\n7\n8\n9\n20"));

    label23_ = new QLabel(this);
    label23_->setObjectName(QStringLiteral("Label23"));
    QFont status(QStringLiteral("Arial"));
    status.setPixelSize(13);
    status.setBold(true);
    label23_->setFont(status);

    exSpinEdit1_ = makeSpinEdit(this, "ExSpinEdit1", kEditorMessageBounds, 1, kEditorNumberDigits);
    label1_ = new QLabel(QStringLiteral("&Собщение:"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setBuddy(exSpinEdit1_);

    button4_ = makeButton(this, "Button4", QStringLiteral("X"),
                          QStringLiteral(" F8, стереть из памяти весов \n        данные по этой позиции."));
    button4_->setFocusPolicy(Qt::ClickFocus);
    button1_ = makeButton(this, "Button1", QStringLiteral("Записать "),
                          QStringLiteral(" F2, записать сообщение в весы   "));
    button3_ = makeButton(this, "Button3", QStringLiteral(" Считать "),
                          QStringLiteral(" F5, считать сообщение из весов "));
    button2_ = makeButton(this, "Button2", QStringLiteral("Закрыть "), QString());

    auto* grid = new QGridLayout;
    grid->addWidget(label4_, 0, 0, 1, 2);
    grid->addWidget(label3_, 1, 1);
    auto* lineRuler = new QVBoxLayout;
    lineRuler->setSpacing(0);
    lineRuler->addWidget(label2_);
    lineRuler->addWidget(label5_);
    lineRuler->addStretch(1);
    grid->addLayout(lineRuler, 2, 0);
    grid->addWidget(memo1_, 2, 1);
    grid->addWidget(label23_, 3, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label1_);
    buttons->addWidget(exSpinEdit1_);
    buttons->addWidget(button4_);
    buttons->addStretch(1);
    buttons->addWidget(button1_);
    buttons->addWidget(button3_);
    buttons->addWidget(button2_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The window follows the layout's size hint, so it resizes itself when applyModelLayout
    // changes the memo or hides label5_.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    msgUpdate_ = ui::createTimer();

    new EscapeToClose(*this, *button2_);
}

void TF_ChnMessage::buildActions()
{
    const auto action = [this](const char* name, QKeySequence key, std::function<void()> run) {
        addWindowKey(*this, name, key, std::move(run));
    };
    action("Action1", QKeySequence(Qt::Key_F2), [this] { Button1Click(); });
    action("Action2", QKeySequence(Qt::Key_F5), [this] { Button3Click(); });
    action("Action3", QKeySequence(Qt::ALT | Qt::Key_C),
           [this] { exSpinEdit1_->setFocus(Qt::ShortcutFocusReason); });
    action("Action4", QKeySequence(Qt::ALT | Qt::Key_H),
           [this] { memo1_->setFocus(Qt::ShortcutFocusReason); });
    action("Action5", QKeySequence(Qt::Key_F8), [this] { Button4Click(); });
    action("Action6", QKeySequence(Qt::Key_F1),
           [this] { OpenHelpPage(helpPagePath(program_.ProgramDir(), QStringLiteral("part3.htm#3.1"))); });
}

void TF_ChnMessage::connectHandlers()
{
    using controls::TExSpinEdit;
    connect(memo1_, &QTextEdit::textChanged, this, &TF_ChnMessage::Memo1Change);
    connect(exSpinEdit1_, &TExSpinEdit::OnChange, this, &TF_ChnMessage::ExSpinEdit1Change);
    connect(exSpinEdit1_, &TExSpinEdit::OnEnter, this, [this] { NumberEdited = false; });
    // OnChange sets NumberEdited, so leaving the field loads only after a change. Enter and the
    // spin buttons clear the mark because they see to the load themselves, which saves a second
    // read of the same message.
    connect(exSpinEdit1_, &TExSpinEdit::OnExit, this, [this] {
        if (NumberEdited)
            LoadMessage();
        NumberEdited = false;
    });
    // The key comes by reference and is cleared for the sender, so the slot must run inside the
    // emit; a queued call would come too late to change it.
    connect(
        exSpinEdit1_, &TExSpinEdit::OnKeyPress, this,
        [this](QChar& key) {
            if (key != QLatin1Char('\r') && key != QLatin1Char('\n'))
                return;
            key = QChar();
            LoadMessage();
            NumberEdited = false;
        },
        Qt::DirectConnection);
    const auto spinClick = [this] {
        msgUpdate_->start(kEditorDebounceMs);
        NumberEdited = false;
    };
    connect(exSpinEdit1_, &TExSpinEdit::OnTopClick, this, spinClick);
    connect(exSpinEdit1_, &TExSpinEdit::OnBottomClick, this, spinClick);
    msgUpdate_->setCallback([this] {
        if (!debounceWaits(program_, *this, *msgUpdate_))
            LoadMessage();
    });
    connect(button1_, &QPushButton::clicked, this, &TF_ChnMessage::Button1Click);
    connect(button2_, &QPushButton::clicked, this, &QDialog::close);
    connect(button3_, &QPushButton::clicked, this, &TF_ChnMessage::Button3Click);
    connect(button4_, &QPushButton::clicked, this, &TF_ChnMessage::Button4Click);
}

// Opens the dialog modally and returns true after it has closed; false means the number was out of
// range and just the notice was shown. Zero asks for no particular number: StartMessage keeps its
// value and FormShow decides.
bool TF_ChnMessage::openOn(std::int32_t number)
{
    if (number != 0 && !kEditorMessageBounds.contains(number)) {
        program_.dialog().ShowDialog(
            QStringLiteral("Внимание"),
            outOfRangeNotice(QStringLiteral("Номер сообщения"), number, kEditorMessageBounds),
            scale::DialogIcon::Warning, scale::DialogButtons::Ok, true,
            program_.services().window(scale::AppWindow::Main));
        return false;
    }
    if (number != 0)
        StartMessage = number;
    exec();
    return true;
}

// While a scale command runs, its link waits let the windows' events in: the
// editor starts nothing of its own on the link then.
bool TF_ChnMessage::busy() const
{
    return program_.context().BusyDepth > 0;
}

std::int32_t TF_ChnMessage::MessageNumber() const
{
    // While a number is being typed the field is ahead of the text, so the number the text belongs
    // to wins. The field counts only while CurrentMessage is not above 0.
    return CurrentMessage > 0 ? CurrentMessage : exSpinEdit1_->GetIntValue();
}

std::int32_t TF_ChnMessage::numberFieldValue() const
{
    return exSpinEdit1_->GetIntValue();
}

scale::ScaleModel TF_ChnMessage::model() const
{
    return program_.services().connection().effectiveModel();
}

MessageModelRules TF_ChnMessage::rules() const
{
    return messageModelRules(model());
}

bool TF_ChnMessage::ask(const QString& question)
{
    return program_.dialog().askYes(QStringLiteral("внимание"), question,
                                    program_.services().window(scale::AppWindow::GoodsEditor));
}

void TF_ChnMessage::ShowCommandStatus(const scale::CmdResult& status)
{
    showCommandStatus(*label23_, status);
}

// ---- Showing, activation, closing -----------------------------------------------

void TF_ChnMessage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example after minimising. Running
    // FormShow for them would read the message again and overwrite text being edited.
    if (!event->spontaneous())
        FormShow();
}

// A number handed in for this showing is loaded at once, rather than the
// stored or start number first and then that one: each load may ask the scale.
void TF_ChnMessage::FormShow()
{
    if (!restored_) {
        formStorage1_->RestoreFormSettings();
        restored_ = true;
    }
    // ActivateMessage serves one showing and is cleared, while StartMessage stays for later ones.
    // With both at 0 the field keeps its value.
    const std::int32_t first = ActivateMessage > 0 ? ActivateMessage : StartMessage;
    ActivateMessage = 0;
    if (first > 0)
        exSpinEdit1_->SetIntValue(first);
    CurrentMessage = exSpinEdit1_->GetIntValue();
    applyModelLayout();
    LoadMessage();
}

void TF_ChnMessage::applyModelLayout()
{
    const MessageModelRules r = rules();
    const QString columns = QString::number(r.columns);
    const QString lines = QString::number(r.lines);
    label4_->setText(QStringLiteral("&") + kMemoHeading + QStringLiteral(" (") + lines +
                     QStringLiteral(" строк х ") + columns + QStringLiteral(" символов):"));
    label3_->setText(columnRuler(r.columns));
    label3_->setToolTip(QStringLiteral(" Порядковый номер символа в строке,\n не более ") + columns +
                        QStringLiteral(" символов."));
    const QString lineHint =
        QStringLiteral("   Номер строки,\n не более ") + lines + QStringLiteral(" строк ");
    label2_->setToolTip(lineHint);
    label5_->setToolTip(lineHint);
    label5_->setVisible(r.lines > 8);
    memo1_->setLineWrapColumnOrWidth(r.columns);
    const QFontMetrics metrics(memo1_->font());
    // Counts frame and document margin on both sides: a frame of 1 and a margin of 4 make 10, and
    // half of it, 5, is the ruler's indent below. The width holds one character more than the wrap
    // column, 55 for 54.
    const int frame = 2 * memo1_->frameWidth() + 2 * static_cast<int>(memo1_->document()->documentMargin());
    memo1_->setFixedWidth(metrics.horizontalAdvance(QString(r.columns + 1, QLatin1Char('W'))) + frame);
    memo1_->setFixedHeight(metrics.lineSpacing() * r.lines + frame);
    // The column ruler's first digit stands over the first character.
    label3_->setContentsMargins(frame / 2, 0, 0, 0);
}

bool TF_ChnMessage::event(QEvent* event)
{
    // For a window that is already open: the number left in ActivateMessage is loaded when the
    // window becomes active. It is cleared before LoadMessage, since events let in during the
    // command could activate the window again and start a second load.
    if (event->type() == QEvent::WindowActivate && ActivateMessage > 0) {
        exSpinEdit1_->SetIntValue(ActivateMessage);
        ActivateMessage = 0;
        LoadMessage();
    }
    return QDialog::event(event);
}

void TF_ChnMessage::closeEvent(QCloseEvent* event)
{
    if (closeAfterWork_.holdBack()) {
        event->ignore();
        return;
    }
    // Button1Click clears messageChanged_ when the write succeeds or the user answers no, and both
    // let the window close. If it returns early, busy or with a field that does not settle, the
    // mark stays and so does the window.
    if (messageChanged_) {
        Button1Click();
        // A write the scale refused keeps the window, so nothing typed is lost.
        if (messageChanged_) {
            event->ignore();
            return;
        }
    }
    // A load still waiting would otherwise run after the window has closed.
    msgUpdate_->stop();
    // The settings file keeps the number as the field shows it.
    settleFields(*this);
    formStorage1_->SaveFormSettings();
    QDialog::closeEvent(event);
}

// ---- Text and number ----------------------------------------------------------------

void TF_ChnMessage::Memo1Change()
{
    // setPlainText below emits textChanged again; the guard keeps that from starting a second
    // pass.
    if (inMemoChange_)
        return;
    inMemoChange_ = true;
    const MessageModelRules r = rules();
    const QString text = memo1_->toPlainText();
    QTextCursor cursor = memo1_->textCursor();
    int caret = cursor.position();
    QString kept = text;
    // What goes past the memo's length cannot be typed: the characters just
    // typed before the caret go again.
    if (const int over = memoLength(kept) - r.maxLength; over > 0) {
        // With 2 over and the caret at 10, characters 8 and 9 go and the caret moves to 8. With 5
        // over and the caret at 3, just 3 can go before it, and the loop takes the rest from the
        // end.
        const int from = std::max(0, caret - over);
        kept.remove(from, caret - from);
        caret = from;
        while (memoLength(kept) > r.maxLength)
            kept.chop(1);
    }
    kept = dropLinesBeyond(kept, r.columns, r.lines, caret);
    // Replacing the text clears the undo history and moves the caret, so it is done only when
    // something was cut.
    if (kept != text) {
        memo1_->setPlainText(kept);
        cursor = memo1_->textCursor();
        cursor.setPosition(std::min<int>(caret, kept.size()));
        memo1_->setTextCursor(cursor);
    }
    messageChanged_ = true;
    inMemoChange_ = false;
}

// A number typed over an edited text offers the text's write first, under
// the number still shown; the number being typed is not settled for it. A
// number that settling brings into range is no typing.
void TF_ChnMessage::ExSpinEdit1Change()
{
    NumberEdited = true;
    if (messageChanged_ && exSpinEdit1_->hasFocus() && !exSpinEdit1_->isSettling() && !busy())
        writeAfterQuestion();
    // Updated after the question: with message 1 shown and a 2 typed behind it, the question and
    // the write still name 1, and only now does CurrentMessage become 12.
    CurrentMessage = exSpinEdit1_->GetIntValue();
}

// The memo's lines within the cap of the model chosen now (it may have
// changed since the text was typed): the lines beyond go from the memo too.
QStringList TF_ChnMessage::cappedLines()
{
    const MessageModelRules r = rules();
    const QString text = memo1_->toPlainText();
    int caret = memo1_->textCursor().position();
    const QString kept = dropLinesBeyond(text, r.columns, r.lines, caret);
    if (kept != text) {
        // setPlainText runs Memo1Change, which would mark the text as changed; cutting it for a
        // write must not alter the mark.
        const bool changed = messageChanged_;
        memo1_->setPlainText(kept);
        messageChanged_ = changed;
    }
    return displayedLineTexts(kept, r.columns);
}

// ---- Commands --------------------------------------------------------------------------

void TF_ChnMessage::LoadMessage()
{
    msgUpdate_->stop();
    if (busy()) {
        msgUpdate_->start(kEditorDebounceMs); // once the command in hand has ended
        return;
    }
    // closeEvent asks the same object through holdBack whether the window may close, since a
    // running command lets events in.
    const CloseAfterWork::Work work(closeAfterWork_);
    scale::ScaleContext& ctx = program_.context();
    ctx.Log.ClearLog();
    scale::MessageCmdRecord read;
    scale::ScaleSession session(ctx);
    scale::CmdReadMessage(session, program_.writeMode(), MessageNumber(), read);
    editRecord_ = read;

    QStringList lines;
    // "SALE  ", "  " and " 5 kg" followed by empty lines become "SALE", an empty line and " 5 kg":
    // trailing blanks go, leading ones stay, and the loop below drops the empty tail.
    for (const auto& line : editRecord_.Message.S) {
        const QString text = qtText(line);
        lines << (trimmedBoth(text).isEmpty() ? QString() : rightTrimmed(text));
    }
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    memo1_->setPlainText(lines.join(QLatin1Char('\n')));
    // Memo1Change may have cut the text to the model's limits, and the cut can leave a blank or a
    // line break at the end.
    const QString shown = memo1_->toPlainText();
    if (rightTrimmed(shown) != shown)
        memo1_->setPlainText(rightTrimmed(shown));
    // Has to come after the last setPlainText, which marks the text as changed.
    messageChanged_ = false;
    ShowCommandStatus(editRecord_.Result);
}

void TF_ChnMessage::Button1Click()
{
    if (busy() || !settleFields(*this))
        return;
    writeAfterQuestion();
}

void TF_ChnMessage::writeAfterQuestion()
{
    if (!ask(QStringLiteral("Записать сообщение № %1 ?").arg(MessageNumber()))) {
        // The declined text stays in the memo but no longer counts as changed, so neither closing
        // nor a new number asks again until the next edit.
        messageChanged_ = false;
        return;
    }
    const CloseAfterWork::Work work(closeAfterWork_);
    const QStringList lines = cappedLines();
    // Starting empty keeps lines of the message read or written before from going out behind a
    // shorter text.
    editRecord_ = {};
    editRecord_.Message.Number = MessageNumber();
    // S has a fixed size, so the index is held to kMessageLines whatever the model's cap is.
    for (int i = 0; i < lines.size() && i < static_cast<int>(scale::kMessageLines); ++i)
        editRecord_.Message.S[static_cast<std::size_t>(i)] = lines[i].toStdString();
    scale::ScaleContext& ctx = program_.context();
    ctx.Log.ClearLog();
    scale::MessageCmdRecord result;
    scale::ScaleSession session(ctx);
    scale::CmdWriteMessage(session, program_.writeMode(), editRecord_, result);
    editRecord_ = result;
    ShowCommandStatus(editRecord_.Result);
    // A write the scale refused keeps the text and its changed mark, and
    // the window, should a close have been asked for during the write.
    messageChanged_ = editRecord_.Result.Error != 0;
    if (messageChanged_)
        closeAfterWork_.drop();
}

void TF_ChnMessage::Button3Click()
{
    if (busy())
        return;
    if (ask(QStringLiteral("Считать сообщение № %1 из весов ?").arg(MessageNumber())))
        LoadMessage();
}

void TF_ChnMessage::Button4Click()
{
    if (busy() || !settleFields(*this))
        return;
    if (!ask(QStringLiteral("Стереть сообщение № %1 ?").arg(MessageNumber())))
        return;
    const CloseAfterWork::Work work(closeAfterWork_);
    scale::ScaleContext& ctx = program_.context();
    EraseRecord.Result.Error = 0;
    scale::ScaleSession session(ctx);
    // CL5000 is told to delete the number, and after success the message leaves ctx.Records too.
    // The other models are sent a write of a message without text under that number instead.
    if (model() == scale::ScaleModel::CL5000) {
        const std::int32_t number = exSpinEdit1_->GetIntValue();
        scale::CmdResult status;
        scale::CmdDeleteMessage(session, program_.writeMode(), number, status);
        EraseRecord.Result = status;
        if (status.Error == 0) {
            scale::MessageCmdRecord gone;
            gone.Message.Number = number;
            ctx.Records.removeMessage(gone.Message.Number);
        }
    } else {
        EraseRecord = {};
        EraseRecord.Message.Number = MessageNumber();
        scale::MessageCmdRecord result;
        scale::CmdWriteMessage(session, program_.writeMode(), EraseRecord, result);
        EraseRecord = result;
    }
    ShowCommandStatus(EraseRecord.Result);
    // Called after a failed erase as well, so that the memo comes to show what a fresh read gives
    // and not the text from before.
    LoadMessage();
}

} // namespace vendrok::app
