/*
 * Builds a dialog with two number fields and an action button, and guards it while a derived
 * window's operation runs. Button1Click in the derived class is expected to call rangeTaken first
 * and then hold a Run object around the work. Run sets running_, which closeEvent, done and
 * handleEscape check, and a stop request reaches the work through the context's AbortFlag. The
 * numbers are restored at the first showing and saved at each later hide.
 */
#include "app/goods_range/range_window.h"

#include "app/common/escape_to_close.h"
#include "app/common/settings_storage.h"
#include "app/common/settle_fields.h"
#include "app/common/spin_setup.h"
#include "app/common/window_parts.h"
#include "app/dialog/program_dialog.h"
#include "app/program/program.h"

#include "controls/edits/ex_spin_edit.h"
#include "controls/form_storage/form_storage.h"
#include "scale/context/scale_context.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vendrok::app {

const QString RangeWindow::kRangeError =
    QStringLiteral("Проверьте заданный диапазон,\r первое значение должно быть меньше второго.");

namespace {

// A pixelSize of 0 keeps the size of the base font.
QFont boldFont(const QFont& base, int pixelSize = 0)
{
    QFont font = base;
    font.setBold(true);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

} // namespace

RangeWindow::RangeWindow(Program& program, QWidget* parent, const RangeWindowKind& kind)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), program_(program)
{
    setObjectName(QString::fromLatin1(kind.objectName));
    // Read at the first showing and written whenever the window hides.
    formStorage1_ = makeSettingsStorage(
        *this, "FormStorage1", program_.ProgramDir() / "FormINI" / (std::string(kind.objectName) + ".INI"),
        QString::fromLatin1(kind.className), false);

    auto* layout = new QVBoxLayout(this);
    label1_ = new QLabel(kind.heading, this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(boldFont(font()));
    layout->addWidget(label1_);

    auto* numbers = new QGridLayout;
    // Each caption names its number field, as a screen reader reads it.
    const auto caption = [this](const char* name, const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(boldFont(font(), 13));
        label->setBuddy(field);
        return label;
    };
    exSpinEdit1_ = makeSpinEdit(this, "ExSpinEdit1", kind.firstBounds, 1, kind.typedDigits);
    exSpinEdit2_ = makeSpinEdit(this, "ExSpinEdit2", kind.lastBounds, 2, kind.typedDigits);
    for (controls::TExSpinEdit* edit : {exSpinEdit1_, exSpinEdit2_}) {
        edit->setFont(boldFont(edit->font(), 16));
    }
    numbers->addWidget(caption("Label2", QStringLiteral("С"), exSpinEdit1_), 1, 0);
    numbers->addWidget(exSpinEdit1_, 1, 1);
    numbers->addWidget(caption("Label3", QStringLiteral("ПО"), exSpinEdit2_), 1, 2);
    numbers->addWidget(exSpinEdit2_, 1, 3);
    // The note takes row 0, column 3, which is right above the second number field in row 1.
    if (!kind.lastNote.isEmpty()) {
        auto* note = new QLabel(kind.lastNote, this);
        note->setObjectName(QStringLiteral("Label4"));
        note->setFont(boldFont(font(), 10));
        numbers->addWidget(note, 0, 3);
    }
    layout->addLayout(numbers);

    // Enter presses the button that has the focus.
    const auto makeButton = [this](const char* name, const QString& text) {
        QPushButton* button = makeWindowButton(this, name, text);
        button->setFont(boldFont(font()));
        button->setAutoDefault(true);
        return button;
    };
    button1_ = makeButton("Button1", kind.actionCaption);
    button3_ = makeButton("Button3", QStringLiteral("прервать"));
    // Hidden until a Run shows it.
    button3_->hide();
    button2_ = makeButton("Button2", QStringLiteral("Закрыть "));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button1_);
    buttons->addWidget(button3_);
    buttons->addStretch(1);
    buttons->addWidget(button2_);
    layout->addLayout(buttons);
    // The window keeps to the size its layout asks for, so it adapts when the stop button appears
    // or goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The call is virtual and made at the click, when the derived window is fully built.
    connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(button2_, &QPushButton::clicked, this, &QDialog::close);
    connect(button3_, &QPushButton::clicked, this, &RangeWindow::Button3Click);

    // The stored properties are named here so that they are known before the first showing
    // restores them.
    formStorage1_->StoredProps().Add(QStringLiteral("ExSpinEdit1.Value"));
    formStorage1_->StoredProps().Add(QStringLiteral("ExSpinEdit2.Value"));
    formStorage1_->Loaded();
    // Installed on the application, the filter sees keys on their way to the child widgets as
    // well. It therefore gets the events of other windows too, and has to pass on whatever it does
    // not handle.
    QApplication::instance()->installEventFilter(this);
}

RangeWindow::~RangeWindow() = default;

bool RangeWindow::rangeTaken()
{
    // The fields are settled before the comparison, so that it uses the numbers the operation will
    // get and not half-typed ones.
    if (!settleFields(*this))
        return false;
    // Equal numbers pass: 5 to 5 is a range of one.
    if (exSpinEdit1_->GetValue() <= exSpinEdit2_->GetValue())
        return true;
    program_.dialog().ShowDialog(QStringLiteral("Ошибка!"), kRangeError, scale::DialogIcon::Warning,
                                 scale::DialogButtons::Ok, true, this);
    return false;
}

// Marks the window busy before touching its controls. The focus goes to the stop button before the
// other controls are disabled, because Qt moves the focus on by itself when the focused widget is
// disabled. Both stop flags are cleared, so a stop from an earlier run does not end this one.
RangeWindow::Run::Run(RangeWindow& window, bool stopEnabled) : window_(window)
{
    window_.running_ = true;
    window_.stopRequested_ = false;
    window_.button3_->show();
    window_.button3_->setEnabled(stopEnabled);
    if (stopEnabled)
        window_.button3_->setFocus();
    for (QWidget* control :
         {static_cast<QWidget*>(window_.button2_), static_cast<QWidget*>(window_.button1_),
          static_cast<QWidget*>(window_.exSpinEdit1_), static_cast<QWidget*>(window_.exSpinEdit2_)})
        control->setEnabled(false);
    window_.program_.context().AbortFlag = 0;
}

// Runs on every way out of the scope, exceptions included. It leaves stopRequested_ alone, so a
// derived window can still ask after the run whether it was stopped.
RangeWindow::Run::~Run()
{
    window_.button3_->hide();
    for (QWidget* control :
         {static_cast<QWidget*>(window_.button2_), static_cast<QWidget*>(window_.button1_),
          static_cast<QWidget*>(window_.exSpinEdit1_), static_cast<QWidget*>(window_.exSpinEdit2_)})
        control->setEnabled(true);
    window_.running_ = false;
}

// Only raises the flags and returns; the run is over when the operation itself gives up and its
// Run object is destroyed.
void RangeWindow::Button3Click()
{
    stopRequested_ = true;
    program_.context().AbortFlag = 1;
}

void RangeWindow::showEvent(QShowEvent* event)
{
    // Restored once; at later showings the fields keep the numbers they already hold.
    if (!restored_) {
        formStorage1_->RestoreFormSettings();
        restored_ = true;
    }
    QDialog::showEvent(event);
    button1_->setFocus();
}

void RangeWindow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Before the first restore the fields still hold their starting values, and saving those would
    // overwrite the stored numbers.
    if (restored_) {
        // The settings file keeps the numbers as the fields show them.
        settleFields(*this);
        formStorage1_->SaveFormSettings();
    }
}

void RangeWindow::closeEvent(QCloseEvent* event)
{
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// QDialog's accept and reject both end here, so this blocks them during a run. A derived window
// must let its Run object go out of scope before it calls done, or the call has no effect.
void RangeWindow::done(int result)
{
    if (!running_)
        QDialog::done(result);
}

// During a run Esc presses the stop button, or is swallowed if that button is disabled. Otherwise
// it closes at once when escapeCloses is set; if not, the first Esc moves the focus to the close
// button and the second one closes. It returns true in each case, so QDialog's own Esc handling
// does not see the key.
bool RangeWindow::handleEscape()
{
    if (running_) {
        if (button3_->isEnabled()) {
            button3_->setFocus();
            button3_->click();
        }
        return true;
    }
    if (escapeCloses || (button2_->isEnabled() && button2_->hasFocus())) {
        close();
        return true;
    }
    if (button2_->isEnabled())
        button2_->setFocus();
    return true;
}

bool RangeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (isEscapeFor(*this, watched, event))
        return handleEscape();
    if (event->type() == QEvent::KeyPress && (watched == exSpinEdit1_ || watched == exSpinEdit2_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (enterStartsAction)
                button1_->click();
            else if (watched == exSpinEdit1_)
                exSpinEdit2_->setFocus();
            else
                button1_->setFocus();
            // The key is consumed, otherwise the dialog would also press its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vendrok::app
