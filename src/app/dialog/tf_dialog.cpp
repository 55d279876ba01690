/*
 * Shows one message with up to two buttons, sized to its text, and closes itself when a countdown
 * runs out. The caller runs prepare and then exec; the first show event lays the window out,
 * resets the caller's code and places the window. From then on two answers build up separately:
 * accept or reject gives the result of exec, while key and mouse handlers write the finer code
 * through the resultCode_ reference. The code is written before the window closes, so it is ready
 * when exec returns.
 */
#include "app/dialog/tf_dialog.h"

#include "app/common/unattended_second.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace vendrok::app {

namespace {

using scale::DialogButtons;
using scale::DialogResultCode;

constexpr int kButtonWidth = 89;
constexpr int kButtonHeight = 25;
constexpr int kButtonRowHeight = 41;
constexpr int kButtonTop = 8;
constexpr int kIconColumnWidth = 50;
// Keeps both buttons inside the window under a short text. With a label only 20 wide, the first
// button would start at (82 - 89 - 89 - 4) / 2 = -50.
constexpr int kMinTextWidthTwoButtons = 200;
constexpr int kMinTextHeight = 40;
constexpr int kIconSize = 32;

const QString kOkCaption = QStringLiteral("&Ok");
const QString kYesCaption = QStringLiteral("Да");
const QString kNoCaption = QStringLiteral("Нет");
const QString kCodeCaption = QStringLiteral("Код");
const QString kBarcodeCaption = QStringLiteral("Штрих-код");
const QString kEscHint = QStringLiteral("Esc - продолжить работу.");

QStyle::StandardPixmap standardIconOf(scale::DialogIcon icon)
{
    switch (icon) {
    case scale::DialogIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case scale::DialogIcon::Error:
        return QStyle::SP_MessageBoxCritical;
    case scale::DialogIcon::Information:
        return QStyle::SP_MessageBoxInformation;
    case scale::DialogIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxWarning;
}

// The texts break lines at carriage returns; a control character of code 3
// never shows.
QString displayText(QString text)
{
    text.remove(QChar(3));
    // Pairs go first: if single carriage returns were replaced before them, each pair would become
    // two line breaks and show an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

// A panel that keeps clicks to itself, as a panel of the window does: only a
// click on the bare window counts as the window's click.
QWidget* makePanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAttribute(Qt::WA_NoMousePropagation);
    return panel;
}

} // namespace

// The code is held by reference and written until the window closes, so the object behind it must
// live at least that long.
TF_Dialog::TF_Dialog(DialogResultCode& resultCode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      resultCode_(resultCode)
{
    setObjectName(QStringLiteral("F_Dialog"));
    setModal(true);

    panel1_ = makePanel(this, "Panel1");
    label1_ = new QLabel(panel1_);
    label1_->setObjectName(QStringLiteral("Label1"));
    // Plain text keeps markup in a message literal, and keeps the lines shown equal to the lines
    // FormShow measures.
    label1_->setTextFormat(Qt::PlainText);
    QFont bold = label1_->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    label1_->setFont(bold);

    panel2_ = makePanel(this, "Panel2");
    panel2_->setFixedHeight(kButtonRowHeight);
    bitBtn1_ = new QPushButton(panel2_);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn2_ = new QPushButton(panel2_);
    bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    bitBtn1_->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton, nullptr, this));
    bitBtn2_->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton, nullptr, this));
    for (QPushButton* button : {bitBtn1_, bitBtn2_}) {
        button->setFixedSize(kButtonWidth, kButtonHeight);
        // The filter sees keys and presses before the button acts on them, so the code can be
        // settled before clicked is emitted.
        button->installEventFilter(this);
    }
    label2_ = new QLabel(panel2_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->hide();

    panel3_ = makePanel(this, "Panel3");
    image1_ = new QLabel(panel3_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFixedSize(kIconSize, kIconSize);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(unattendedSecondMs());
    connect(timer1_, &QTimer::timeout, this, &TF_Dialog::Timer1Timer);

    // The first button says yes, the second cancels.
    connect(bitBtn1_, &QPushButton::clicked, this, [this] {
        // Only key presses are recorded here; a mouse press has already set the code in
        // eventFilter. A click that came from neither accepts the dialog but leaves the code at
        // Shown.
        recordKeyedPress(DialogResultCode::Yes);
        accept();
    });
    connect(bitBtn2_, &QPushButton::clicked, this, [this] {
        recordKeyedPress(DialogResultCode::No);
        reject();
    });
}

void TF_Dialog::prepare(const DialogRequest& request)
{
    // The countdown is armed here, before the window shows, but it can tick only once an event
    // loop runs.
    timer1_->start();
    secondsLeft_ = kSeconds;
    icon_ = request.icon;
    buttons_ = request.buttons;
    title_ = request.title;
    setWindowTitle(QStringLiteral(" ") + title_);

    label1_->setText(displayText(request.text));
    label1_->setAlignment((request.centredText ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);

    // The window is not on screen yet, so this only marks the buttons as shown or hidden; FormShow
    // reads the marks with isVisibleTo, which does not need a visible window.
    bitBtn1_->setVisible(buttons_ != DialogButtons::None);
    bitBtn2_->setVisible(asks());
    bitBtn1_->setDefault(false);
    bitBtn2_->setDefault(false);
    switch (buttons_) {
    case DialogButtons::Ok:
        bitBtn1_->setText(kOkCaption);
        bitBtn1_->setDefault(true);
        break;
    case DialogButtons::YesNo:
    case DialogButtons::YesNoDefaultNo:
        bitBtn1_->setText(kYesCaption);
        bitBtn2_->setText(kNoCaption);
        (buttons_ == DialogButtons::YesNo ? bitBtn1_ : bitBtn2_)->setDefault(true);
        break;
    // The first choice accepts with code Yes and the second rejects with code No. The second, Esc
    // and the countdown all make exec return false, so only the code tells them apart.
    case DialogButtons::CodeOrBarcode:
        bitBtn1_->setText(kCodeCaption);
        bitBtn2_->setText(kBarcodeCaption);
        break;
    case DialogButtons::None:
        break;
    }
    centreOn_ = request.centreOn;
    laidOut_ = false;
}

bool TF_Dialog::asks() const
{
    return buttons_ == DialogButtons::YesNo || buttons_ == DialogButtons::YesNoDefaultNo ||
           buttons_ == DialogButtons::CodeOrBarcode;
}

void TF_Dialog::showEvent(QShowEvent* event)
{
    // A window can get further show events, for example when it is restored. Laying out again then
    // would move it and wipe a code already recorded.
    if (!laidOut_) {
        laidOut_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

// Lays the window out around its text.
void TF_Dialog::FormShow()
{
    image1_->setPixmap(
        style()->standardIcon(standardIconOf(icon_), nullptr, this).pixmap(kIconSize, kIconSize));

    // Lines are not wrapped, so the widest one sets the width of the whole window.
    const QFontMetrics metrics(label1_->font());
    const QStringList lines = label1_->text().split(QChar('\n'));
    int textWidth = 0;
    for (const QString& line : lines)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    int labelWidth = textWidth + 10;
    int labelHeight = metrics.lineSpacing() * static_cast<int>(lines.size());
    if (bitBtn2_->isVisibleTo(this) && labelWidth < kMinTextWidthTwoButtons)
        labelWidth = kMinTextWidthTwoButtons;
    labelHeight = std::max(labelHeight, kMinTextHeight);
    label1_->setGeometry(7, 10, labelWidth, labelHeight);

    // With two buttons and a text 120 wide, the label grows from 130 to 200, the gap is 40 and the
    // window 262 wide. The buttons then start at 22 and 151, leaving 22 free on either side.
    const int buttonGap = labelWidth / 5;
    const int panel1Height = labelHeight + 20;
    const int panel1Width = labelWidth + 12;
    panel1_->setGeometry(kIconColumnWidth, 0, panel1Width, panel1Height);
    const int panel2Width = panel1Width + kIconColumnWidth;
    panel2_->setGeometry(0, panel1Height, panel2Width, kButtonRowHeight);
    resize(panel2Width, panel1Height + kButtonRowHeight);

    const int x = (panel2Width - kButtonWidth - kButtonWidth - buttonGap) / 2;
    label2_->clear();
    label2_->hide();
    if (bitBtn2_->isVisibleTo(this)) {
        bitBtn1_->move(x, kButtonTop);
        bitBtn2_->move(kButtonWidth + x + buttonGap, kButtonTop);
    } else if (bitBtn1_->isVisibleTo(this)) {
        bitBtn1_->move((panel2Width - kButtonWidth) / 2, kButtonTop);
    } else {
        label2_->setText(kEscHint);
        label2_->adjustSize();
        label2_->move((panel2Width - label2_->width()) / 2, (kButtonRowHeight - label2_->height()) / 2);
        label2_->show();
    }

    panel3_->setGeometry(0, 0, kIconColumnWidth, panel1Height);
    image1_->move((kIconColumnWidth - kIconSize) / 2 + 3, (panel1Height - kIconSize) / 2);

    if (buttons_ == DialogButtons::YesNoDefaultNo)
        bitBtn2_->setFocus();
    else if (bitBtn1_->isVisibleTo(this))
        bitBtn1_->setFocus();
    // Clears what an earlier dialog left, before the user can press anything in this one.
    resultCode_ = DialogResultCode::Shown;
    // Placing comes last because it needs the size set above.
    placeOver(centreOn_);
}

// Centres the window on another one, kept inside the screen: at least 12
// pixels from its left and top edges, 12 from its right edge and 32 above its
// bottom edge. Without such a window it takes the middle of the screen.
void TF_Dialog::placeOver(QWidget* window)
{
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (!window || !window->isVisible()) {
        move(screenRect.center() - rect().center());
        return;
    }
    const QRect over = window->frameGeometry();
    int top = over.top() + (over.height() - height()) / 2;
    // A dialog 101 high over a window 60 high whose top is at 10 would start at 10 - 20 = -10, and
    // so moves to 12.
    if (top < 0)
        top = 12;
    if (top + height() > screenRect.height() - 32)
        top = screenRect.height() - height() - 32;
    int left = over.left() + (over.width() - width()) / 2;
    if (left < 0)
        left = 12;
    if (left + width() > screenRect.width())
        left = screenRect.width() - width() - 12;
    move(left, top);
}

void TF_Dialog::Timer1Timer()
{
    --secondsLeft_;
    // Running out gives false and leaves the code alone, so an unanswered question reads as Shown
    // and not as No. Rejecting only hides the window and ends its loop, so the title can still be
    // set afterwards.
    if (secondsLeft_ <= 0)
        reject();
    setWindowTitle(QString::number(secondsLeft_) + QStringLiteral("  ") + title_);
}

// Every way of closing (a button, Esc, the title bar's close box, the
// countdown) ends here.
void TF_Dialog::done(int result)
{
    enterPressed_ = false;
    // Without this, a later tick would reject a dialog that is already closed.
    timer1_->stop();
    QDialog::done(result);
}

void TF_Dialog::noteKey(const QKeyEvent* event)
{
    // enterPressed_ describes the latest key only, while lastKeyChar_ keeps the last key that
    // produced text: after Space and then Shift it is still a space.
    enterPressed_ = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!event->text().isEmpty())
        lastKeyChar_ = event->text().at(0).unicode();
}

void TF_Dialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // The base class would also reject on Esc, but without recording the code.
        resultCode_ = DialogResultCode::Escape;
        enterPressed_ = false;
        reject();
        return;
    }
    // Noted before the base class runs, because Enter there clicks the default button and the
    // click handler reads these fields.
    noteKey(event);
    QDialog::keyPressEvent(event);
}

bool TF_Dialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // No button sees Esc: it always closes the window.
            keyPressEvent(key);
            return true;
        }
        // A focused button handles Space and Enter itself, so the window's own keyPressEvent
        // cannot be relied on to see them.
        noteKey(key);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The code is set on the press, not on the click. Releasing the mouse away from the button
        // leaves the code set and the window open, so the code alone does not prove an answer.
        const bool plainLeft =
            mouse->button() == Qt::LeftButton && mouse->buttons() == Qt::LeftButton &&
            !(mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        if (plainLeft)
            resultCode_ = watched == bitBtn1_ ? DialogResultCode::Yes : DialogResultCode::No;
    }
    return QDialog::eventFilter(watched, event);
}

// A click on the bare window is the first button's click without its modal
// result: it records a code, and the window stays.
void TF_Dialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        recordKeyedPress(DialogResultCode::Yes);
    QDialog::mouseReleaseEvent(event);
}

void TF_Dialog::recordKeyedPress(DialogResultCode code)
{
    // The character test is needed for Space, which presses a focused button but leaves
    // enterPressed_ false.
    if (enterPressed_ || lastKeyChar_ == u'\r' || lastKeyChar_ == u' ')
        resultCode_ = code;
}

} // namespace vendrok::app
