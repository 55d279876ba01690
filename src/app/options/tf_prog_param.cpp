/*
 * Keeps the program's options in the controls of a window and hands them out as one ProgramOptions
 * value. A change of a check box or a line edit drops the cached value, and the next options()
 * builds it from the controls again. A restore from the settings file ends in the same steps as
 * editing by hand: the separators are settled, then the server controls follow the server check
 * box. Closing the window settles the field in use, applies the log view and writes the file.
 */
#include "app/options/tf_prog_param.h"

#include "app/common/escape_to_close.h"
#include "app/common/settings_storage.h"
#include "app/common/settle_fields.h"
#include "app/common/spin_setup.h"
#include "app/main_window/tform1.h"
#include "app/program/program.h"

#include "controls/edits/ex_spin_edit.h"
#include "controls/file_edits/directory_edit.h"
#include "controls/form_storage/form_storage.h"
#include "exchange/data_format/separator_options.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/log/info_window.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vendrok::app {

namespace {

using scale::ProgramOptions;

// The properties the settings file keeps, in the order it keeps them.
const char* const kStoredProps[] = {
    "CB_TableDelete.Checked",
    "Separator.Text",
    "SepEnter.Text",
    "CB_AutoSave.Checked",
    "CB_Break.Checked",
    "CB_GoodSort.Checked",
    "CB_NotBreak.Checked",
    "CB_TrayIcon.Checked",
    "CB_HideAutoLoad.Checked",
    "CB_NotBreakSaveToSclaes.Checked",
    "CB_TXT_Log.Checked",
    "CB_ScalesServer.Checked",
    "DE_ScalesDir.Text",
    "RS_Timer.Value",
    "SS_Mask.Text",
    "RS_DelOld.Value",
    "CB_BreakOnError.Checked",
    "CB_MessageOnError.Checked",
    "CB_NotDelFileOnError.Checked",
    "CB_Backup.Checked",
    "CB_AlwaysDownload.Checked",
};

} // namespace

TF_ProgParam::TF_ProgParam(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), program_(program)
{
    setObjectName(QStringLiteral("F_ProgParam"));
    setWindowTitle(QStringLiteral(" Параметры программы"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    // Saved and restored when the program says so (start, close of this
    // window, end of the run), never behind its back.
    formStorage1_ =
        makeSettingsStorage(*this, "FormStorage1", program_.ProgramDir() / "FormINI" / "F_ProgParam.INI",
                            QStringLiteral("TF_ProgParam"), false);

    // The controls must exist before the signals are connected, because findChildren() returns
    // just those present at the call. It searches nested children too, so the fields inside the
    // server group are covered.
    buildLayout();
    // Any change of a control, by the user or by restored settings, makes
    // the next options() read them again.
    const auto dropCachedOptions = [this] { cachedOptions_.reset(); };
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, dropCachedOptions);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, dropCachedOptions);

    // Each entry is an object name and a property, so renaming a control in buildLayout() without
    // changing this list breaks the link to its stored value.
    for (const char* item : kStoredProps)
        formStorage1_->StoredProps().Add(QString::fromLatin1(item));
    formStorage1_->WriteStoredValue(QString::fromLatin1(kModeProg), QString());
    // Set before Loaded(), so that the handler is in place for whatever restore follows.
    formStorage1_->OnRestorePlacement = [this](controls::TFormPlacement*) { FormStorage1RestorePlacement(); };
    formStorage1_->Loaded();
}

TF_ProgParam::~TF_ProgParam() = default;

QCheckBox* TF_ProgParam::addCheck(const char* name, const QString& caption, bool on)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(on);
    // The box is known in two ways: by its object name, for the settings file and findChild(), and
    // by the same name in this map, for checked(). Names must be unique, as emplace() keeps the
    // first box on a duplicate.
    checks_.emplace(name, box);
    return box;
}

// The options are read for every record of a bulk transfer: no search of the
// window's children each time.
bool TF_ProgParam::checked(std::string_view name) const
{
    // The map compares with std::less<>, so the string_view is looked up without building a
    // std::string. A name that was never added reads as switched off, so a misspelt one gives no
    // error.
    const auto found = checks_.find(name);
    return found != checks_.end() && found->second->isChecked();
}

void TF_ProgParam::buildLayout()
{
    // A default-constructed ProgramOptions supplies the starting state of the controls, so the
    // window holds usable options before a settings file is read. CB_TableDelete is not taken from
    // it and starts switched off.
    const ProgramOptions defaults;
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(addCheck("CB_TableDelete",
                               QStringLiteral("Выдавать запрос перед удалением позиции в таблице "), false));
    const auto separatorRow = [&](QLineEdit*& field, const char* name, const QString& text,
                                  const char* labelName, const QString& caption) {
        // The field comes in as a reference to the member pointer, so this assignment fills
        // separator_ or sepEnter_ itself.
        field = new QLineEdit(text, this);
        field->setObjectName(QString::fromLatin1(name));
        field->setMaxLength(1);
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
        // The window watches the field for the loss of focus; eventFilter() then settles the
        // separators.
        field->installEventFilter(this);
        auto* label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setBuddy(field);
        auto* row = new QHBoxLayout;
        row->addWidget(field);
        row->addWidget(label, 1);
        layout->addLayout(row);
    };
    separatorRow(separator_, "Separator", QString::fromStdString(defaults.Separator), "Label1",
                 QStringLiteral("разделитель полей в файлах данных (по умолчанию)"));
    separatorRow(sepEnter_, "SepEnter", QString::fromStdString(defaults.SepEnter), "Label2",
                 QStringLiteral("разделитель строк (перевод строки)"));

    layout->addWidget(addCheck("CB_AutoSave", QStringLiteral("Сохранить справочники при выходе из программы"),
                               defaults.CB_AutoSave));
    layout->addWidget(
        addCheck("CB_Break", QStringLiteral("Спрятать кнопку \"прервать\""), defaults.CB_Break));
    layout->addWidget(addCheck("CB_GoodSort", QStringLiteral("Товары сортировать по группе и наименованию"),
                               defaults.CB_GoodSort));
    layout->addWidget(addCheck("CB_NotBreak",
                               QStringLiteral("Прерывать обработку файла в случае ошибки в нем"),
                               defaults.CB_NotBreak));
    layout->addWidget(addCheck("CB_TrayIcon", QStringLiteral("Показывать Tray Icon (иконка возле часов)"),
                               defaults.CB_TrayIcon));
    layout->addWidget(addCheck("CB_HideAutoLoad",
                               QStringLiteral("Прятать программу при работе из командной строки"),
                               defaults.CB_HideAutoLoad));
    layout->addWidget(addCheck("CB_NotBreakSaveToSclaes",
                               QStringLiteral("Не прерывать обработку при выгрузке на весы"),
                               defaults.CB_NotBreakSaveToSclaes));
    layout->addWidget(addCheck("CB_TXT_Log", QStringLiteral("Использовать текстовый лог (для Linux)"),
                               defaults.CB_TXT_Log));

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);
    scalesServer_ =
        addCheck("CB_ScalesServer", QStringLiteral("режим сервера весов "), defaults.CB_ScalesServer);
    grid->addWidget(scalesServer_, 0, 0, 1, 3);

    auto* label3 = new QLabel(QStringLiteral("Каталог весов:"), group);
    label3->setObjectName(QStringLiteral("Label3"));
    scalesDir_ = new controls::TDirectoryEdit(group);
    scalesDir_->setObjectName(QStringLiteral("DE_ScalesDir"));
    scalesDir_->setDialogKind(controls::TDirectoryEdit::dkWin32);
    scalesDir_->setText(QString::fromStdString(defaults.DE_ScalesDir));
    scalesDir_->setMinimumWidth(scalesDir_->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 16);
    label3->setBuddy(scalesDir_);
    grid->addWidget(label3, 1, 0);
    grid->addWidget(scalesDir_, 1, 1, 1, 2);

    auto* label4 = new QLabel(QStringLiteral("время опроса:"), group);
    label4->setObjectName(QStringLiteral("Label4"));
    // The limits come from ProgramOptions, next to the default, so the field and the option share
    // one range.
    rsTimer_ = makeSpinEdit(group, "RS_Timer", ProgramOptions::kRS_TimerBounds, defaults.RS_Timer);
    label4->setBuddy(rsTimer_);
    grid->addWidget(label4, 2, 0);
    grid->addWidget(rsTimer_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("мин."), group), 2, 2);

    auto* label5 = new QLabel(QStringLiteral("Маска файлов:"), group);
    label5->setObjectName(QStringLiteral("Label5"));
    ssMask_ = new QLineEdit(QString::fromStdString(defaults.SS_Mask), group);
    ssMask_->setObjectName(QStringLiteral("SS_Mask"));
    label5->setBuddy(ssMask_);
    grid->addWidget(label5, 3, 0);
    grid->addWidget(ssMask_, 3, 1, 1, 2);

    auto* delOld = addCheck("CB_DelOld", QStringLiteral("Удалять товары:"), defaults.CB_DelOld);
    rsDelOld_ = makeSpinEdit(group, "RS_DelOld", ProgramOptions::kRS_DelOldBounds, defaults.RS_DelOld);
    // The check box is the number's caption.
    rsDelOld_->setAccessibleName(delOld->text());
    grid->addWidget(delOld, 4, 0);
    grid->addWidget(rsDelOld_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("дн."), group), 4, 2);

    auto* breakOnError =
        addCheck("CB_BreakOnError", QStringLiteral("прерывать, если ошибка"), defaults.CB_BreakOnError);
    auto* messageOnError =
        addCheck("CB_MessageOnError", QStringLiteral("выдавать окошко ошибки если прервано"),
                 defaults.CB_MessageOnError);
    auto* notDel =
        addCheck("CB_NotDelFileOnError", QStringLiteral("не удалять загр. файл, если ошибка с весами"),
                 defaults.CB_NotDelFileOnError);
    auto* backup =
        addCheck("CB_Backup", QStringLiteral("делать запасные копии входящих файлов"), defaults.CB_Backup);
    auto* always =
        addCheck("CB_AlwaysDownload", QStringLiteral("выгружать всегда, без проверки изменений в БД"),
                 defaults.CB_AlwaysDownload);
    // Rows 0 to 4 of the grid are taken above, so the five boxes land in rows 5 to 9, each across
    // all three columns.
    int row = 5;
    for (QCheckBox* box : {breakOnError, messageOnError, notDel, backup, always})
        grid->addWidget(box, row++, 0, 1, 3);
    layout->addWidget(group);

    // These are greyed out while server mode is off. The server check box is in the same group but
    // must stay out of the list, or the mode could not be switched on again from the window.
    serverControls_ = {scalesDir_, rsTimer_,     label3,         label4, label5, ssMask_, delOld,
                       rsDelOld_,  breakOnError, messageOnError, notDel, backup, always};

    button2_ = new QPushButton(QStringLiteral("Закрыть "), this);
    button2_->setObjectName(QStringLiteral("Button2"));
    // Otherwise Enter pressed in one of the fields could press this button and close the window.
    button2_->setAutoDefault(false);
    // Closing a visible QDialog goes through reject() to done(), so the button, Escape and the
    // close box all reach the same settling and saving.
    connect(button2_, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button2_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked comes from the user's action and not from setChecked(). Code that changes the box
    // itself, such as a restore or switchOffScaleServer(), therefore has to call
    // CB_EnbDsbScalesServer() on its own.
    connect(scalesServer_, &QCheckBox::clicked, this, &TF_ProgParam::CB_EnbDsbScalesServer);
    // These re-sort the goods and rebuild their status line (the sort order
    // may have changed); not under a command that runs (a command-line job):
    // its end settles the set in the order the option then gives.
    for (const char* name : {"CB_GoodSort", "CB_NotBreak", "CB_TrayIcon", "CB_HideAutoLoad",
                             "CB_NotBreakSaveToSclaes", "CB_TXT_Log"})
        connect(findChild<QCheckBox*>(QString::fromLatin1(name)), &QCheckBox::clicked, this, [this] {
            // Qt emits toggled before clicked, so the cached options are already dropped here and
            // a sort that asks for them gets the new choice.
            if (program_.context().BusyDepth == 0)
                program_.context().Records.settleGoods();
        });
    new EscapeToClose(*this, *button2_);
    // Brings the server controls in line with the default state; it needs serverControls_ filled,
    // so it stands at the end.
    CB_EnbDsbScalesServer();
}

const scale::ProgramOptions& TF_ProgParam::options() const
{
    // The returned reference lasts until a connected control changes: the reset then destroys the
    // value. Callers should ask again after such a change and not keep the reference.
    if (cachedOptions_)
        return *cachedOptions_;
    ProgramOptions& o = cachedOptions_.emplace();
    o.Separator = separator_->text().toStdString();
    o.SepEnter = sepEnter_->text().toStdString();
    o.CB_ScalesServer = scalesServer_->isChecked();
    o.CB_GoodSort = checked("CB_GoodSort");
    o.CB_NotBreak = checked("CB_NotBreak");
    o.CB_NotBreakSaveToSclaes = checked("CB_NotBreakSaveToSclaes");
    o.CB_AutoSave = checked("CB_AutoSave");
    o.CB_TXT_Log = checked("CB_TXT_Log");
    o.CB_TrayIcon = checked("CB_TrayIcon");
    o.CB_HideAutoLoad = checked("CB_HideAutoLoad");
    o.CB_Break = checked("CB_Break");
    o.DE_ScalesDir = scalesDir_->text().toStdString();
    o.RS_Timer = rsTimer_->GetIntValue();
    o.SS_Mask = ssMask_->text().toStdString();
    o.CB_DelOld = checked("CB_DelOld");
    o.RS_DelOld = rsDelOld_->GetIntValue();
    o.CB_BreakOnError = checked("CB_BreakOnError");
    o.CB_NotDelFileOnError = checked("CB_NotDelFileOnError");
    o.CB_Backup = checked("CB_Backup");
    o.CB_MessageOnError = checked("CB_MessageOnError");
    o.CB_AlwaysDownload = checked("CB_AlwaysDownload");
    return o;
}

bool TF_ProgParam::CB_TableDelete() const
{
    return checked("CB_TableDelete");
}

void TF_ProgParam::CB_EnbDsbScalesServer()
{
    const bool on = scalesServer_->isChecked();
    for (QWidget* control : serverControls_)
        control->setEnabled(on);
    // Built before the main window is complete? Then it applies this itself.
    if (TForm1* form1 = program_.Form1Ptr()) {
        // The button and the timer belong to the main window. The timer is started whichever way
        // the option went, so switching the mode off is passed on as well as switching it on.
        form1->button(8)->setVisible(on);
        form1->timer(scale::MainTimer::ServerStartStop)->start();
    }
}

void TF_ProgParam::switchOffScaleServer()
{
    // setChecked() emits toggled when the state changes, which drops the cached options, but not
    // clicked. The file is written first, so it already holds the mode as off when the last call
    // arms the timer.
    scalesServer_->setChecked(false);
    saveSettings();
    CB_EnbDsbScalesServer();
}

void TF_ProgParam::restoreSettings()
{
    // Each changed control drops the cached options on the way; the storage's restore handler then
    // settles the separators and the server controls.
    formStorage1_->RestoreFormSettings();
}

void TF_ProgParam::saveSettings()
{
    formStorage1_->SaveFormSettings();
}

// A settings file may hold separators an earlier version let through, or
// that were written into it by hand: they are settled as leaving the fields
// settles them, the separator first.
void TF_ProgParam::FormStorage1RestorePlacement()
{
    SeparatorExit();
    SepEnterExit();
    // The restored check box has sent no click, so the enabling is done here.
    CB_EnbDsbScalesServer();
}

void TF_ProgParam::settleSeparators(void (*settle)(exchange::DataSeparators&))
{
    // Both texts go to the settling function together, because settling one separator may also
    // move the other. It works on copies, and the fields are changed only afterwards.
    exchange::DataSeparators separators{separator_->text().toStdString(), sepEnter_->text().toStdString()};
    settle(separators);
    const auto show = [](QLineEdit& field, const std::string& text) {
        // setText() moves the cursor and clears the undo history, so a field that already shows
        // the settled text is left alone.
        if (field.text().toStdString() != text)
            field.setText(QString::fromStdString(text));
    };
    show(*separator_, separators.field);
    // A changed text emits textChanged before setText() returns. The cached options are therefore
    // gone when options() is called next, and the marker is taken from the settled texts.
    show(*sepEnter_, separators.marker);
    // The marker applies at once, also when the separator moved it.
    exchange::takeLineMarkerFromOptions(program_.context(), options());
}

void TF_ProgParam::SeparatorExit()
{
    settleSeparators(exchange::settleFieldSeparator);
}

void TF_ProgParam::SepEnterExit()
{
    settleSeparators(exchange::settleLineMarker);
}

bool TF_ProgParam::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends FocusOut also when another window is activated, so the separators may be settled
    // while the user has just switched away. The event still goes on to the field through the base
    // class.
    if (event->type() == QEvent::FocusOut) {
        if (watched == separator_)
            SeparatorExit();
        else if (watched == sepEnter_)
            SepEnterExit();
    }
    return QDialog::eventFilter(watched, event);
}

// Closing applies the log view at once and keeps the options on disk as
// the fields show them once settled: the one still being typed in (the
// window closed by its close box or Alt+F4) as leaving it would leave it.
void TF_ProgParam::done(int result)
{
    // All settling comes before the log view and the save, since both should work with the final
    // values. A separator field that was left earlier was settled by eventFilter(), so only the
    // one holding the focus needs it here.
    settleFields(*this);
    if (const QWidget* field = focusWidget(); field == separator_)
        SeparatorExit();
    else if (field == sepEnter_)
        SepEnterExit();
    // This hides the window without destroying it, so its controls go on serving options().
    QDialog::done(result);
    scale::ShowLogView(program_.context());
    saveSettings();
}

} // namespace vendrok::app
