/*
 * Edits the scale's user settings and its two advertising lines in a modal window. Each new
 * showing reads both from the scale into the fields; edits raise settingsChanged_, and a write
 * sends the fields back together with the computer's clock. Buttons and function keys lead to the
 * same slots, which refuse while a command runs and ask before they act. Reads and writes are
 * wrapped in closeAfterWork_, which closeEvent() consults before letting the window go. Export and
 * import work on the fields alone, through the form storage, and never talk to the scale.
 */
#include "app/scale_settings/tf_setting.h"

#include "app/common/escape_to_close.h"
#include "app/common/qt_text.h"
#include "app/common/settings_storage.h"
#include "app/common/settle_fields.h"
#include "app/common/spin_setup.h"
#include "app/common/window_parts.h"
#include "app/dialog/program_dialog.h"
#include "app/main_window/help_pages.h"
#include "app/program/program.h"
#include "app/scale_settings/settings_file_transfer.h"
#include "app/services/window_services.h"

#include "controls/edits/ex_spin_edit.h"
#include "controls/form_storage/form_storage.h"
#include "platform/clock.h"
#include "platform/date_format.h"
#include "scale/commands/cmd_read_settings.h"
#include "scale/commands/cmd_set_date_time.h"
#include "scale/commands/cmd_write_ad_lines.h"
#include "scale/commands/cmd_write_settings.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "scale/session/scale_session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace vendrok::app {

namespace {

// These bounds limit the spin edits and, through MinValue() and MaxValue(), also decide what an
// imported file may hold: a label format of 59 is refused there. Label format and print shift are
// narrowed to one byte when written, so their upper bounds must stay within 255.
constexpr scale::SpinBounds kDepartment{0, 999};
constexpr scale::SpinBounds kLabelFormat{1, 58};
constexpr scale::SpinBounds kPrintShift{1, 99};
constexpr scale::SpinBounds kAutoPrintWeight{1, 15000};
// Sets the edits' maximum length, and with it the longest line an import accepts; adLineChanged()
// trims at the same length.
constexpr int kAdLineLength = 28;

// The position in this list is the format number exchanged with the scale, so entries may not be
// reordered or left out. Each text opens with its own number for that reason.
const char* const kBarcodeItems[] = {
    "0 - штрих-код не печатается",     "1: Г6Г5Г4Г3Г2Г1 T6T5T4T3T2T1 K",  "2: о3о2о1 Г6Г5Г4Г3Г2Г1 Т3Т2Т1 К",
    "3: O2O1 Т6Т5Т4Т3Т2Т1 С4С3С2С1 К", "4: О2О1 Т5Т4Т3Т2Т1 С5С4С3С2С1 К", "5: О2О1 Т4Т3Т2Т1 С6С5С4С3С2С1 К",
    "6: О2О1 Т3Т2Т1 С7С6С5С4С3С2С1 К", "7: О2О1 Т5Т4Т3Т2Т1 В5В4В3В2В1 К", "8: О2О1 Т6Т5Т4Т3Т2Т1 В4В3В2В1 К",
};

const char* const kBarcodeHint = "О - номер отдела или групповой код (см. особенности печати);\n"
                                 "о - номер отдела;\n"
                                 "Г - групповой код;\n"
                                 "Т - вес товара;\n"
                                 "В - вес или количество;\n"
                                 "С - стоимость;\n"
                                 "К - контр. цифра штрих-кода.";

// One check box: its caption and, where there is one, its tool tip; a null hint leaves the box
// without a tip.
struct PrintOption {
    const char* caption;
    const char* hint;
};
// The order must match scale::kUserSettingsFlags, because box i shows and sets flag i. It also
// fixes the object names: the entry at index 0 becomes CheckBox1.
const PrintOption kPrintOptions[] = {
    {"изменение цены", " Разрешить изменение цены при вызове ячейки PLU "},
    {"изм-ние цены с сохр-ем", " Разрешить изменение цены с сохранением изменения "},
    {"печать номера PLU", nullptr},
    {"печать группового кода", nullptr},
    {"печать даты упаковки ", nullptr},
    {"печать срока годности", nullptr},
    {"печать номера этикетки", nullptr},
    {"печать времени упаковки", nullptr},
};

const QString kAttention = QStringLiteral("внимание");

} // namespace

// What an export writes and an import demands. The part before the point must equal the object
// name given in buildLayout(), and a file lacking any one of these values is refused whole, so
// adding an entry makes earlier exports unusable.
const std::array<const char*, 15> TF_Setting::kStoredProps = {
    "ExSpinEdit1.Value", "ExSpinEdit2.Value", "ExSpinEdit4.Value", "ExSpinEdit5.Value", "ComboBox1.ItemIndex",
    "CheckBox1.Checked", "CheckBox2.Checked", "CheckBox3.Checked", "CheckBox4.Checked", "CheckBox5.Checked",
    "CheckBox6.Checked", "CheckBox7.Checked", "CheckBox8.Checked", "Edit1.Text",        "Edit2.Text",
};

TF_Setting::TF_Setting(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), program_(program)
{
    setObjectName(QStringLiteral("F_Setting"));
    setWindowTitle(QStringLiteral(" Настройки весов "));
    // Never saved or restored by itself: only the export and the import use it.
    formStorage1_ =
        makeSettingsStorage(*this, "FormStorage1", program_.ProgramDir() / "FormINI" / "F_Setting.INI",
                            QStringLiteral("TF_Setting"), false);
    // The controls must exist with their object names before Loaded() runs, since the stored
    // properties refer to them by name.
    buildLayout();
    for (const char* item : kStoredProps)
        formStorage1_->StoredProps().Add(QString::fromLatin1(item));
    formStorage1_->Loaded();
    // Made after the buttons that use it; their handlers look at the pointer only when clicked, by
    // which time it is set.
    fileTransfer_ = std::make_unique<SettingsFileTransfer>(*formStorage1_, program_.dialog(), *this,
                                                           QStringLiteral("настройки весов.ini"));
}

TF_Setting::~TF_Setting() = default;

// Builds the controls and connects them. Signals that mark the window changed are connected after
// a control has its first value, so that building the window does not count as an edit.
void TF_Setting::buildLayout()
{
    auto* layout = new QVBoxLayout(this);

    auto* numbers = new QGridLayout;
    // Adds one numbered row: the spin edit, its label as buddy and the change signal. The name
    // passed in is the one kStoredProps uses.
    const auto spinRow = [&](int row, const char* name, const QString& caption, scale::SpinBounds bounds,
                             std::int32_t value, int digits) {
        auto* spin = makeSpinEdit(this, name, bounds, value, digits);
        auto* label = new QLabel(caption, this);
        label->setBuddy(spin);
        numbers->addWidget(label, row, 0);
        numbers->addWidget(spin, row, 1);
        connect(spin, &controls::TExSpinEdit::OnChange, this, &TF_Setting::markChanged);
        return spin;
    };
    department_ = spinRow(0, "ExSpinEdit1", QStringLiteral("номер отдела:"), kDepartment, 1, 3);
    labelFormat_ = spinRow(1, "ExSpinEdit2", QStringLiteral("формат этикетки:"), kLabelFormat, 1, 2);
    printShift_ = spinRow(2, "ExSpinEdit4", QStringLiteral("сдвиг печати:"), kPrintShift, 1, 2);
    autoWeight_ = spinRow(3, "ExSpinEdit5", QStringLiteral("вес автопечати (гр):"), kAutoPrintWeight, 10, 6);
    autoWeight_->setToolTip(QStringLiteral(" минимальный  вес для  \n автоматической печати \n"
                                           "                          этикеток "));

    barcode_ = new QComboBox(this);
    barcode_->setObjectName(QStringLiteral("ComboBox1"));
    barcode_->setMaxVisibleItems(9);
    QFont courier(QStringLiteral("Courier New"));
    courier.setBold(true);
    barcode_->setFont(courier);
    for (const char* item : kBarcodeItems)
        barcode_->addItem(QString::fromUtf8(item));
    barcode_->setToolTip(QString::fromUtf8(kBarcodeHint));
    auto* barcodeLabel = new QLabel(QStringLiteral("формат \nштрих-кода:"), this);
    barcodeLabel->setBuddy(barcode_);
    numbers->addWidget(barcodeLabel, 4, 0);
    numbers->addWidget(barcode_, 4, 1);
    // Connected after the items are added: the first item added to an empty list becomes current,
    // which emits this very signal.
    connect(barcode_, &QComboBox::currentIndexChanged, this, &TF_Setting::markChanged);

    auto* options = new QGridLayout;
    for (std::size_t i = 0; i < printOptions_.size(); ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(kPrintOptions[i].caption), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        if (kPrintOptions[i].hint)
            box->setToolTip(QString::fromUtf8(kPrintOptions[i].hint));
        connect(box, &QCheckBox::toggled, this, &TF_Setting::markChanged);
        // Fills columns of four from top to bottom: index 5, CheckBox6, lands in row 1 of column
        // 1.
        options->addWidget(box, static_cast<int>(i % 4), static_cast<int>(i / 4));
        printOptions_[i] = box;
    }
    auto* top = new QHBoxLayout;
    top->addLayout(numbers);
    top->addLayout(options);
    layout->addLayout(top);

    auto* adGroup =
        new QGroupBox(QStringLiteral(" Строки рекламы (название магазина) , 2 строки х 28 "), this);
    auto* adGrid = new QGridLayout(adGroup);
    QFont courierLine(QStringLiteral("Courier New"));
    courierLine.setBold(true);
    const auto adLine = [&](int row, const char* name, const QString& caption) {
        auto* edit = new QLineEdit(adGroup);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(kAdLineLength);
        edit->setFont(courierLine);
        // Room for 29 wide letters, one more than a line can hold, so a full line shows without
        // scrolling.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(kAdLineLength + 1, QChar('W'))));
        auto* label = new QLabel(caption, adGroup);
        label->setBuddy(edit);
        adGrid->addWidget(label, row, 0);
        adGrid->addWidget(edit, row, 1);
        // textChanged also comes when the program sets the text, so lines read from the scale are
        // trimmed in the same way as typed ones.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { adLineChanged(edit); });
        return edit;
    };
    edit1_ = adLine(0, "Edit1", QStringLiteral("1-ая строка:"));
    edit2_ = adLine(1, "Edit2", QStringLiteral("2-ая строка:"));
    layout->addWidget(adGroup);

    auto* clockRow = new QHBoxLayout;
    clockRow->addWidget(new QLabel(QStringLiteral("Время компьютера, \nтолько для записи в весы:"), this));
    label9_ = new QLabel(this);
    label9_->setObjectName(QStringLiteral("Label9"));
    clockRow->addWidget(label9_, 1);
    auto* button6 =
        makeWindowButton(this, "Button6", QStringLiteral("..."), QStringLiteral(" Сменить дату и время "));
    button6->setFixedWidth(button6->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    connect(button6, &QPushButton::clicked, this, &TF_Setting::Button6Click);
    clockRow->addWidget(button6);
    layout->addLayout(clockRow);

    label23_ = makeStatusLabel(this);
    layout->addWidget(label23_);

    auto* button1 = makeWindowButton(this, "Button1", QStringLiteral("Записать "),
                                     QStringLiteral(" F2, записать настройки в весы  "));
    auto* button3 = makeWindowButton(this, "Button3", QStringLiteral(" Считать "),
                                     QStringLiteral(" F5, считать настройки из весов "));
    auto* button4 = makeWindowButton(this, "Button4", QStringLiteral("в файл"));
    auto* button5 = makeWindowButton(this, "Button5", QStringLiteral("из файла"));
    button2_ = makeWindowButton(this, "Button2", QStringLiteral("Закрыть "));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {button4, button5})
        buttons->addWidget(button);
    buttons->addStretch(1);
    for (QPushButton* button : {button1, button3, button2_})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    // The window keeps to the size its layout asks for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(button1, &QPushButton::clicked, this, &TF_Setting::Button1Click);
    connect(button3, &QPushButton::clicked, this, &TF_Setting::Button3Click);
    connect(button2_, &QPushButton::clicked, this, &QDialog::close);
    connect(button4, &QPushButton::clicked, this, [this] { fileTransfer_->exportToFile(); });
    connect(button5, &QPushButton::clicked, this, [this] { fileTransfer_->importFromFile(); });

    addWindowKey(*this, "Action1", QKeySequence(Qt::Key_F2), [this] { Button1Click(); });
    addWindowKey(*this, "Action2", QKeySequence(Qt::Key_F5), [this] { Button3Click(); });
    addWindowKey(*this, "Action3", QKeySequence(Qt::Key_F1),
                 [this] { OpenHelpPage(helpPagePath(program_.ProgramDir(), QStringLiteral("part6.htm"))); });
    new EscapeToClose(*this, *button2_);

    // Only prepared here; showEvent() starts it and hideEvent() stops it, so it does not tick
    // while the window is closed.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, &TF_Setting::Timer1Timer);
}

void TF_Setting::Timer1Timer()
{
    label9_->setText(qtText(platform::formatDateTime("hh:mm:ss dd.mm.yyyy", program_.context().clock.now())));
}

// A line that reaches its full length loses its trailing blanks and control
// characters, so that typing on at the end stays possible.
void TF_Setting::adLineChanged(QLineEdit* edit)
{
    QString text = edit->text();
    // Example: 25 characters followed by three blanks make 28, so the text is cut to 25 and a
    // caret at 28 moves to 25. A full line ending in a visible character stays as it is, and a
    // line of 28 blanks becomes empty.
    if (text.size() >= kAdLineLength) {
        qsizetype end = text.size();
        while (end > 0 && (text[end - 1].isSpace() || text[end - 1] < QChar(' ')))
            --end;
        if (end < text.size()) {
            const int caret = edit->cursorPosition();
            text.truncate(end);
            // setText() would emit textChanged again and re-enter this method.
            const QSignalBlocker quiet(edit);
            edit->setText(text);
            edit->setCursorPosition(std::min<int>(caret, static_cast<int>(text.size())));
        }
    }
    markChanged();
}

void TF_Setting::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Coming back from the task bar is no new showing: the edits stay.
    if (event->spontaneous())
        return;
    // Every new showing reads the scale without asking, as there are no edits to lose yet. The
    // last call then sets the clock label at once instead of waiting for the next tick.
    timer1_->start();
    ReadSettings();
    Timer1Timer();
}

void TF_Setting::hideEvent(QHideEvent* event)
{
    // A hide that comes from the window system, such as minimising, leaves the clock running, to
    // match showEvent(), which does not start it again on the way back.
    if (!event->spontaneous())
        timer1_->stop();
    QDialog::hideEvent(event);
}

// Unsaved changes are offered for writing first; the window closes whatever
// the answer.
void TF_Setting::closeEvent(QCloseEvent* event)
{
    // While a read or write is in progress the close is refused, since those methods still use the
    // window's members.
    if (closeAfterWork_.holdBack()) {
        event->ignore();
        return;
    }
    if (settingsChanged_ && !closingChecked_) {
        // The question runs its own event loop, in which another close may arrive; the flag lets
        // that one through without asking a second time.
        closingChecked_ = true;
        Button1Click();
        closingChecked_ = false;
    }
    QDialog::closeEvent(event);
}

// Read and write start nothing while a command runs (the window's own read,
// whose waits let its keys through).
void TF_Setting::Button3Click()
{
    if (scale::refusedWhileBusy(program_.context()))
        return;
    // Reading replaces whatever was typed, hence the question here.
    if (program_.services().askYes("внимание", "Считать настройки из весов ?", scale::AppWindow::GoodsEditor))
        ReadSettings();
}

// The write takes the fields as they show once settled: a number typed
// beyond its bounds goes as the field brings it into them.
void TF_Setting::Button1Click()
{
    // The busy test comes first, so the fields are not settled while a command runs. If they
    // cannot be settled, the question is not asked and nothing is written.
    if (scale::refusedWhileBusy(program_.context()) || !settleFields(*this))
        return;
    if (program_.services().askYes("внимание", "Записать настройки в весы ?", scale::AppWindow::GoodsEditor))
        WriteSettings();
}

// The system's date and time settings page belongs to another platform; the
// operator is told where the clock is set here instead.
void TF_Setting::Button6Click()
{
    program_.dialog().ShowDialog(kAttention,
                                 QStringLiteral("В этой системе нет страницы настройки даты и времени,\r"
                                                "которую программа могла бы открыть.\r"
                                                "Дату и время компьютера установите средствами системы."),
                                 scale::DialogIcon::Information, scale::DialogButtons::Ok, true, this);
}

void TF_Setting::ShowCmdStatus(const scale::CmdResult& status)
{
    showCommandStatus(*label23_, status);
}

// Reads settings and then advertising lines in one session. The fields are filled only when both
// have succeeded; after either failure they and settingsChanged_ stay as they were, and the status
// line shows the error.
void TF_Setting::ReadSettings()
{
    const CloseAfterWork::Work work(closeAfterWork_);
    scale::ScaleContext& ctx = program_.context();
    ctx.Log.ClearLog();
    scale::ScaleSession session(ctx);
    scale::CmdReadUserSettings(session, userSettings_);
    ShowCmdStatus(userSettings_.Result);
    if (userSettings_.Result.Error)
        return;
    scale::CmdReadAdLines(session, adLines_);
    ShowCmdStatus(adLines_.Result);
    if (adLines_.Result.Error)
        return;
    takeValues(userSettings_, adLines_);
    // Cleared last, because filling the fields fires their change signals and sets the flag.
    settingsChanged_ = false;
}

void TF_Setting::takeValues(const scale::UserSettingsRecord& settings, const scale::AdLinesRecord& lines)
{
    department_->SetIntValue(settings.Department);
    labelFormat_->SetIntValue(settings.LabelFormat);
    // The list has nine entries, 0 to 8; a format of 9 or more from the scale shows as no
    // selection rather than as a wrong one.
    barcode_->setCurrentIndex(settings.BarcodeFormat < barcode_->count() ? settings.BarcodeFormat : -1);
    printShift_->SetIntValue(settings.PrintShift);
    autoWeight_->SetIntValue(settings.AutoPrintWeight);
    for (std::size_t i = 0; i < printOptions_.size(); ++i)
        printOptions_[i]->setChecked(settings.*scale::kUserSettingsFlags[i] != 0);
    edit1_->setText(qtText(lines.Line1.str()));
    edit2_->setText(qtText(lines.Line2.str()));
}

// The reverse of takeValues(). With no barcode format selected, index -1 is raised to 0, as the
// field is unsigned. The two byte casts lose nothing within the spin edits' bounds of 58 and 99.
scale::UserSettingsRecord TF_Setting::userSettingsFromControls() const
{
    scale::UserSettingsRecord settings;
    settings.Department = department_->GetIntValue();
    settings.LabelFormat = static_cast<std::uint8_t>(labelFormat_->GetIntValue());
    settings.BarcodeFormat = static_cast<std::uint8_t>(std::max(barcode_->currentIndex(), 0));
    settings.PrintShift = static_cast<std::uint8_t>(printShift_->GetIntValue());
    for (std::size_t i = 0; i < printOptions_.size(); ++i)
        settings.*scale::kUserSettingsFlags[i] = printOptions_[i]->isChecked() ? 1 : 0;
    settings.AutoPrintWeight = autoWeight_->GetIntValue();
    return settings;
}

// The three blocks go in this order whatever became of the one before, and
// the log holds every step. The status line ends with the first failure, if
// any: a later block's success must not read as if all were written. The
// window stays changed while its values did not all reach the scale (the
// clock the second block sets is the computer's, not one of them).
void TF_Setting::WriteSettings()
{
    const CloseAfterWork::Work work(closeAfterWork_);
    scale::ScaleContext& ctx = program_.context();
    // Fields are copied before the first command, so keys let through during the waits cannot
    // alter what is being sent.
    const scale::UserSettingsRecord settings = userSettingsFromControls();
    ctx.Log.ClearLog();
    scale::AdLinesRecord lines;
    lines.Line1 = edit1_->text().toStdString();
    lines.Line2 = edit2_->text().toStdString();

    scale::ScaleSession session(ctx);
    scale::CmdWriteShopNameAndAdLines(session, lines, adLines_);
    ShowCmdStatus(adLines_.Result);
    scale::CmdSetDateTime(session, dateTime_);
    ShowCmdStatus(dateTime_.Result);
    scale::CmdWriteUserSettings(session, settings, userSettings_);
    ShowCmdStatus(userSettings_.Result);
    // Example: if only the clock fails, the line first shows the settings block's success and then
    // returns to the clock's error, yet settingsChanged_ becomes false. With no failure the last
    // block's message stays.
    for (const scale::CmdResult* step : {&adLines_.Result, &dateTime_.Result, &userSettings_.Result})
        if (step->Error != 0) {
            ShowCmdStatus(*step);
            break;
        }
    settingsChanged_ = adLines_.Result.Error != 0 || userSettings_.Result.Error != 0;
}

} // namespace vendrok::app
