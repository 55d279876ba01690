/*
 * Dialog that edits one scale's connection settings and keeps them in that scale's INI file. The
 * controls hold the values: buildLayout gives them the defaults of ConnectionParams, formStorage1_
 * loads and saves them, and params() reads them into a cached struct that a change of a
 * parameter's control drops. ChangeVerCas shows the fields that suit the chosen model and link. A
 * save goes from Button3Click through settleFields, a question and saveAs, after which the main
 * window's list is loaded again. A test locks controls while the main window's N1Click runs.
 */
#include "app/connection/tf_param.h"

#include "app/common/escape_to_close.h"
#include "app/common/settings_storage.h"
#include "app/common/settle_fields.h"
#include "app/common/spin_setup.h"
#include "app/connection/scale_names.h"
#include "app/dialog/program_dialog.h"
#include "app/main_window/help_pages.h"
#include "app/main_window/tform1.h"
#include "app/program/program.h"

#include "controls/edits/ex_spin_edit.h"
#include "controls/form_storage/form_storage.h"
#include "platform/file_routines.h"
#include "platform/text_utils.h"
#include "scale/context/scale_context.h"
#include "scale/link/connection_description.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vendrok::app {

namespace {

using scale::ConnectionParams;
using scale::LinkKind;
using scale::ScaleModel;

// Object name and caption of each model button. The order must be that of ScaleModel, as params()
// casts a button's index to the enum and setParams compares the enum with the index; kModelHints
// is read by the same index.
constexpr std::array kModelButtons = {
    std::pair{"CAS_V15", "LP 1.5"},        std::pair{"CAS_V16", "LP 1.6(II)"},
    std::pair{"CAS_CL5000", "CL5000"},     std::pair{"CAS_CL5000J", "CL5000J"},
    std::pair{"CAS_CL5000JR", "CL5000JR"}, std::pair{"CAS_CL3000", "CL3000"},
};
const char* const kModelHints[] = {
    " Скорость обмена v.1.5 всегда 9600",
    " для весов LP-II или LP-1.6 ",
    " для CL 5000 с прошивкой до 1.33 (включительно) ",
    " для CL 5000 (J) - Junior",
    " для CL 5000J, короткое сообщение 250 симв.",
    " для CL 3000",
};

// What the scale's file keeps, in the order it keeps it.
const char* const kStoredProps[] = {
    "CAS_IP_or_COM.Text",      "CAS_Port.Value",     "CAS_Number.Value",     "CAS_TimeOut.Value",
    "CAS_V15.Checked",         "CAS_V16.Checked",    "CAS_CL5000.Checked",   "CAS_CL5000J.Checked",
    "CAS_CL5000JR.Checked",    "CAS_CL3000.Checked", "CAS_COM.Checked",      "CAS_Ethernet.Checked",
    "CAS_COM_Speed.ItemIndex", "CAS_Rep.Value",      "CAS_Department.Value", "CAS_SprNumChar.Value",
};

// What a repeat count left blank takes.
constexpr std::int32_t kRepLeftBlank = 7;

const QString kIpHint = QStringLiteral(" IP адрес весов, в формате AAA.BBB.CCC.DDD ");
const QString kComHint =
    QStringLiteral(" СОМ - порт весов, (Лат. буквами!) указывать как \r COM1, COM2, COM3... "
                   "или просто как 1, 2, 3... ");
const QString kSpeedHint = QStringLiteral(" Скорость обмена СОМ-порта ");

// A radio button switched on or off by the program; off works even for the
// last one on in its group.
void setRadio(QRadioButton* button, bool on)
{
    const bool exclusive = button->autoExclusive();
    // Qt refuses to switch off the checked button of an exclusive group, so the exclusiveness is
    // lifted for the moment and put back below.
    if (!on)
        button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(exclusive);
}

QString hintLines(std::initializer_list<const char*> lines)
{
    QStringList text;
    for (const char* line : lines)
        text << QString::fromUtf8(line);
    return text.join(QChar('\n'));
}

} // namespace

TF_Param::TF_Param(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), program_(program)
{
    setObjectName(QStringLiteral("F_Param"));
    setWindowTitle(QStringLiteral(" Парметры связи с весами "));

    // The scale list decides when the file is read and written.
    formStorage1_ =
        makeSettingsStorage(*this, "FormStorage1", program_.ProgramDir() / "FormINI" / "F_Param.INI",
                            QStringLiteral("TF_Param"), false);

    buildLayout();

    // The part before the dot is an object name set in buildLayout, so a control renamed there
    // must be renamed in kStoredProps too. The names are added once the controls exist and before
    // Loaded is called.
    for (const char* item : kStoredProps)
        formStorage1_->StoredProps().Add(QString::fromLatin1(item));
    formStorage1_->OnRestorePlacement = [this](controls::TFormPlacement*) { FormStorage1RestorePlacement(); };
    // A save, like a restore, brings the main window's description of the connection up to date.
    formStorage1_->OnSavePlacement = [this](controls::TFormPlacement*) {
        program_.Form1().label(2)->setText(GetDescCas());
    };
    formStorage1_->Loaded();
    ChangeVerCas();
    // ChangeVerCas marks the form as edited, so the flag is cleared after it.
    modified_ = false;
}

TF_Param::~TF_Param() = default;

// Runs once, from the constructor. The order of the connections matters: the handlers that drop
// the cached parameters come before those that read them. The radio buttons get their defaults
// last, when their signals already reach every handler.
void TF_Param::buildLayout()
{
    const ConnectionParams defaults;
    auto* layout = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Название весов:"), this);
    edit2_ = new QLineEdit(this);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    nameLabel->setBuddy(edit2_);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(edit2_, 1);
    layout->addLayout(nameRow);

    auto* kinds = new QHBoxLayout;
    auto* modelBox = new QGroupBox(QStringLiteral(" Тип весов "), this);
    auto* modelGrid = new QGridLayout(modelBox);
    for (std::size_t i = 0; i < models_.size(); ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(kModelButtons[i].second), modelBox);
        radio->setObjectName(QString::fromLatin1(kModelButtons[i].first));
        radio->setToolTip(QString::fromUtf8(kModelHints[i]));
        // Filled column by column, three rows to each: index 4 lands in row 1, column 1.
        modelGrid->addWidget(radio, static_cast<int>(i % 3), static_cast<int>(i / 3));
        models_[i] = radio;
    }
    auto* linkBox = new QGroupBox(QStringLiteral(" Тип связи "), this);
    auto* linkLayout = new QVBoxLayout(linkBox);
    casCom_ = new QRadioButton(QStringLiteral(" по СОМ - порту"), linkBox);
    casCom_->setObjectName(QStringLiteral("CAS_COM"));
    casEthernet_ = new QRadioButton(QStringLiteral(" Ethernet (TCP/IP)"), linkBox);
    casEthernet_->setObjectName(QStringLiteral("CAS_Ethernet"));
    linkLayout->addWidget(casCom_);
    linkLayout->addWidget(casEthernet_);
    kinds->addWidget(modelBox, 1);
    kinds->addWidget(linkBox, 1);
    layout->addLayout(kinds);

    ipOrCom_ = new QLineEdit(this);
    ipOrCom_->setObjectName(QStringLiteral("CAS_IP_or_COM"));
    ipOrCom_->setMaxLength(kAddressMaxLength);
    ipOrCom_->setToolTip(kIpHint);
    // The last argument is the number of characters that may be typed; five are enough for 65535,
    // the highest TCP port.
    port_ = makeSpinEdit(this, "CAS_Port", ConnectionParams::kPortBounds, defaults.CAS_Port, 5);
    port_->setToolTip(QStringLiteral(" Номер порта весов "));
    speed_ = new QComboBox(this);
    speed_->setObjectName(QStringLiteral("CAS_COM_Speed"));
    // CAS_COM_Speed holds the index of an entry here, so the order of kBaudTexts gives a stored
    // speed its meaning.
    for (std::string_view baud : scale::kBaudTexts)
        speed_->addItem(QString::fromLatin1(baud.data(), static_cast<qsizetype>(baud.size())));
    speed_->setCurrentIndex(defaults.CAS_COM_Speed);
    speed_->setToolTip(kSpeedHint);
    number_ = makeSpinEdit(this, "CAS_Number", ConnectionParams::kNumberBounds, defaults.CAS_Number, 2);
    number_->setToolTip(hintLines({"   Номер весов от 1 до 99,", " устанавливается на весах."}));
    timeOut_ = makeSpinEdit(this, "CAS_TimeOut", ConnectionParams::kTimeOutBounds, defaults.CAS_TimeOut, 4,
                            ConnectionParams::kTimeOutStep);
    timeOut_->setToolTip(
        hintLines({" время ожидания ответа весов, ", "   в диапазоне: 1..9999 мсек",
                   "  рекомендуется ставить 2000", "", " для CL 5000 лучше поставить 500 "}));
    rep_ = makeSpinEdit(this, "CAS_Rep", ConnectionParams::kRepBounds, defaults.CAS_Rep, 4);
    department_ =
        makeSpinEdit(this, "CAS_Department", ConnectionParams::kDepartmentBounds, defaults.CAS_Department, 2);
    department_->setToolTip(QStringLiteral(" Номер отдела от 1 до 99 "));
    // Three digits: every position up to 250 can be typed, not only reached by the buttons.
    sprNumChar_ =
        makeSpinEdit(this, "CAS_SprNumChar", ConnectionParams::kSprNumCharBounds, defaults.CAS_SprNumChar, 3);
    sprNumChar_->setToolTip(QStringLiteral(" Позиция авт. разделителя строк (10..250)"));

    auto* grid = new QGridLayout;
    // Each logical column takes two of the grid, the label and then the field: column 1 has its
    // label in grid column 2 and its field in 3. ChangeVerCas later finds labels by labelName.
    const auto addField = [&](int row, int column, const QString& caption, QWidget* field,
                              const char* labelName) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setBuddy(field);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(field, row, column * 2 + 1);
        return label;
    };
    addField(0, 0, QStringLiteral("Адрес или порт:"), ipOrCom_, "LabelAddress");
    addField(0, 1, QStringLiteral("Порт TCP:"), port_, "LabelPort");
    addField(1, 0, QStringLiteral("Скорость:"), speed_, "LabelSpeed");
    addField(1, 1, QStringLiteral("№ весов:"), number_, "LabelNumber");
    addField(2, 0, QStringLiteral("Таймаут, мс:"), timeOut_, "LabelTimeOut");
    addField(2, 1, QStringLiteral("Повторы:"), rep_, "LabelRep");
    departmentLabel_ = addField(3, 0, QStringLiteral("Отдел:"), department_, "LabelDepartment");
    addField(3, 1, QStringLiteral("Символов в строке:"), sprNumChar_, "LabelSprNumChar");
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    label23_ = new QLabel(this);
    label23_->setObjectName(QStringLiteral("Label23"));
    label23_->setWordWrap(true);
    QFont bold = label23_->font();
    bold.setBold(true);
    label23_->setFont(bold);
    layout->addWidget(label23_);

    const auto makeButton = [this](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // With this off, Enter pressed in a field does not make one of these buttons the dialog's
        // default; eventFilter turns that Enter into a save.
        button->setAutoDefault(false);
        return button;
    };
    button1_ = makeButton("Button1", QStringLiteral("ТЕСТ "));
    button4_ = makeButton("Button4", QStringLiteral("Tibbo"));
    button3_ = makeButton("Button3", QStringLiteral("Записать "));
    button2_ = makeButton("Button2", QStringLiteral("Закрыть "));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button1_);
    buttons->addWidget(button4_);
    buttons->addStretch(1);
    buttons->addWidget(button3_);
    buttons->addWidget(button2_);
    layout->addLayout(buttons);
    // The window keeps to the size its layout asks for, so it grows and shrinks as ChangeVerCas
    // shows and hides fields.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(button1_, &QPushButton::clicked, this, &TF_Param::Button1Click);
    connect(button3_, &QPushButton::clicked, this, &TF_Param::Button3Click);
    connect(button2_, &QPushButton::clicked, this, &QDialog::close);
    connect(button4_, &QPushButton::clicked, this,
            [this] { ibboDSManager1Click(program_.dialog(), &program_.Form1()); });

    // The actions are gathered in actions_ so that Button1Click can switch them off during a test;
    // it tells the help action from the others by its object name.
    const auto shortcut = [this](const QKeySequence& key, const char* name, auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
        actions_ << action;
    };
    shortcut(QKeySequence(Qt::Key_F2), "ActionSave", [this] { Button3Click(); });
    shortcut(QKeySequence(Qt::Key_F5), "ActionTest", [this] { Button1Click(); });
    shortcut(QKeySequence(Qt::Key_F1), "ActionHelp",
             [this] { OpenHelpPage(helpPagePath(program_.ProgramDir(), kHelpConnectionPage)); });

    // Any change of a control, by a person or the program, drops the kept
    // parameters, before the handlers below read them.
    for (QRadioButton* radio : models_)
        connect(radio, &QRadioButton::toggled, this, &TF_Param::dropCachedParams);
    for (QRadioButton* radio : {casCom_, casEthernet_})
        connect(radio, &QRadioButton::toggled, this, &TF_Param::dropCachedParams);
    // textChanged comes with every character, so even a half-typed number in a spin edit drops the
    // cached parameters.
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{ipOrCom_, port_, number_, timeOut_, rep_,
                                                             department_, sprNumChar_})
        connect(edit, &QLineEdit::textChanged, this, &TF_Param::dropCachedParams);
    connect(speed_, &QComboBox::currentIndexChanged, this, &TF_Param::dropCachedParams);

    // Going from one model to another toggles two buttons; only the one going on calls
    // ChangeVerCas, so one switch runs it once.
    for (QRadioButton* radio : models_)
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ChangeVerCas();
        });
    for (QRadioButton* radio : {casCom_, casEthernet_})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ChangeVerCas();
        });
    // The name counts as an edit but is no connection parameter, which is why edit2_ is not among
    // the fields that drop the cache.
    for (QLineEdit* edit : {edit2_, ipOrCom_})
        connect(edit, &QLineEdit::textChanged, this, &TF_Param::setModified);
    for (controls::TExSpinEdit* spin : {port_, number_, timeOut_, rep_, department_, sprNumChar_})
        connect(spin, &controls::TExSpinEdit::OnChange, this, &TF_Param::setModified);
    connect(speed_, &QComboBox::currentIndexChanged, this, &TF_Param::setModified);

    // Blank fields settled (left, or about to be saved or tested): the
    // time-out takes 1000, the repeats 7.
    connect(timeOut_, &controls::TExSpinEdit::OnSettle, this, [this] {
        // Blanks alone count as empty. A field that holds other text is left as it is here.
        if (timeOut_->text().trimmed().isEmpty())
            timeOut_->SetIntValue(ConnectionParams::kTimeOutFallback);
    });
    connect(rep_, &controls::TExSpinEdit::OnSettle, this, [this] {
        if (rep_->text().trimmed().isEmpty())
            rep_->SetIntValue(kRepLeftBlank);
    });
    // Enter in any field saves.
    for (QWidget* field : findChildren<QWidget*>()) {
        // Push buttons are left out, so Enter on one is not turned into a save. Only widgets that
        // exist by now get the filter: a field created after this loop would not save on Enter.
        if (!qobject_cast<QPushButton*>(field))
            field->installEventFilter(this);
    }
    // The window owns this object as its QObject parent, so no pointer is kept.
    new EscapeToClose(*this, *button2_);

    setRadio(models_[static_cast<std::size_t>(defaults.effectiveModel())], true);
    setRadio(casEthernet_, defaults.Link == LinkKind::Tcp);
    setRadio(casCom_, defaults.Link == LinkKind::Serial);
}

// Reads the controls on the first call after a drop and returns a copy of the kept struct until
// the next one. With no model button on, Model stays empty; with neither link button on, Link is
// None. A new parameter needs its control connected to dropCachedParams in buildLayout, or this
// would go on returning the old value.
scale::ConnectionParams TF_Param::params() const
{
    if (cachedParams_)
        return *cachedParams_;
    ConnectionParams& p = cachedParams_.emplace();
    p.Model.reset();
    for (std::size_t i = 0; i < models_.size(); ++i) {
        if (models_[i]->isChecked()) {
            p.Model = static_cast<ScaleModel>(i);
            break;
        }
    }
    p.Link = casCom_->isChecked()        ? LinkKind::Serial
             : casEthernet_->isChecked() ? LinkKind::Tcp
                                         : LinkKind::None;
    p.CAS_IP_or_COM = ipOrCom_->text().toStdString();
    p.CAS_Port = port_->GetIntValue();
    p.CAS_Number = number_->GetIntValue();
    p.CAS_TimeOut = timeOut_->GetIntValue();
    p.CAS_COM_Speed = speed_->currentIndex();
    p.CAS_Rep = rep_->GetIntValue();
    p.CAS_Department = department_->GetIntValue();
    p.CAS_SprNumChar = sprNumChar_->GetIntValue();
    return p;
}

// Puts the parameters into the controls. Each radio button is set explicitly, so an empty Model or
// a Link of None leaves its group with nothing on. The closing ChangeVerCas fits the fields even
// if no button changed; it also leaves modified_ true, and brings an LP 1.5 on a serial port to
// 9600 baud whatever CAS_COM_Speed said.
void TF_Param::setParams(const scale::ConnectionParams& params)
{
    for (std::size_t i = 0; i < models_.size(); ++i)
        setRadio(models_[i], params.Model && static_cast<std::size_t>(*params.Model) == i);
    setRadio(casCom_, params.Link == LinkKind::Serial);
    setRadio(casEthernet_, params.Link == LinkKind::Tcp);
    ipOrCom_->setText(QString::fromStdString(params.CAS_IP_or_COM));
    port_->SetIntValue(params.CAS_Port);
    number_->SetIntValue(params.CAS_Number);
    timeOut_->SetIntValue(params.CAS_TimeOut);
    // Clamped first, because a combo box takes an index beyond its entries as no selection at all.
    speed_->setCurrentIndex(ConnectionParams::kBaudIndexBounds.clamp(params.CAS_COM_Speed));
    rep_->SetIntValue(params.CAS_Rep);
    department_->SetIntValue(params.CAS_Department);
    sprNumChar_->SetIntValue(params.CAS_SprNumChar);
    ChangeVerCas();
}

QString TF_Param::GetDescCas() const
{
    return QString::fromStdString(scale::GetDescCas(params()));
}

// The scale's file. Names are one whatever their letter case (as the list
// compares them): a file of the name in another case is that scale's file.
QString TF_Param::scaleFilePath(const QString& scaleName) const
{
    return scaleFilePathAmong(scaleFilesIn(program_.ProgramDir().string()), scaleName);
}

// Works on a listing the caller has read, so that saveAs can leave a file out of it. With no match
// the path is made from the plain scaleFileName. Folder and name are joined without a separator,
// so ProgramDir has to end in one.
QString TF_Param::scaleFilePathAmong(const std::vector<std::string>& files, const QString& scaleName) const
{
    const std::string file = settingsFileAmong(files, scaleName);
    return QString::fromStdString(program_.ProgramDir().string()) +
           (file.empty() ? scaleFileName(scaleName) : QString::fromStdString(file));
}

// Writes the controls' values to the file of scaleName, then deletes `replacing` if that is
// another path. When the write throws, the storage is pointed back at its former file, the error
// is shown, `replacing` is kept and the result is false. After a success the storage stays on the
// new file.
bool TF_Param::saveAs(const QString& scaleName, QWidget* centreOn, const QString& replacing)
{
    std::vector<std::string> files = scaleFilesIn(program_.ProgramDir().string());
    // The file being replaced must not be found as a match: renaming \"Shop\" to \"shop\" would
    // otherwise give the path of CAS_NAME_Shop.ini again instead of CAS_NAME_shop.ini. An empty
    // `replacing` takes nothing out of the list.
    std::erase(files, QFileInfo(replacing).fileName().toStdString());
    const QString file = scaleFilePathAmong(files, scaleName);
    const QString before = formStorage1_->GetIniFileName();
    formStorage1_->SetIniFileName(file);
    try {
        formStorage1_->SaveFormSettings();
    } catch (const std::exception& error) {
        formStorage1_->SetIniFileName(before);
        program_.dialog().ShowDialog(QStringLiteral("Внимание"), QString::fromUtf8(error.what()),
                                     scale::DialogIcon::Error, scale::DialogButtons::Ok, true, centreOn);
        return false;
    }
    // When the name is unchanged, `replacing` is the very file just written and has to stay.
    if (!replacing.isEmpty() && replacing != file)
        platform::DeleteFileIfExists(replacing.toStdString());
    return true;
}

// Gives up what the fields hold for what the storage's current file holds; Button3Click uses it
// when the operator declines to save. The cache goes first, so that params() reads the controls
// anew even if no control signals a change.
void TF_Param::RestParam()
{
    dropCachedParams();
    formStorage1_->RestoreFormSettings();
}

// Completes what the file left open: no model on becomes LP 1.6, no link on becomes Ethernet. The
// flag is cleared after ChangeVerCas, which sets it, since a restore is no edit. The description
// comes last, when the controls have their final values.
void TF_Param::FormStorage1RestorePlacement()
{
    if (!std::any_of(models_.begin(), models_.end(), [](QRadioButton* b) { return b->isChecked(); }))
        setRadio(models_[static_cast<std::size_t>(ScaleModel::LP16)], true);
    if (!casCom_->isChecked() && !casEthernet_->isChecked())
        setRadio(casEthernet_, true);
    ChangeVerCas();
    modified_ = false;
    program_.Form1().label(2)->setText(GetDescCas());
}

// Fits the fields to the model and the link: the scale number is hidden for LP 1.5, the speed
// shows only for a serial port, the TCP port only without one, and the department only for CL
// models. It sets modified_ at every call, so the constructor, the restore and the test put the
// flag right afterwards.
void TF_Param::ChangeVerCas()
{
    const auto model = params().Model;
    // An empty Model equals no model: the number field then shows and the department stays hidden.
    const bool lp15 = model == ScaleModel::LP15;
    const bool serial = casCom_->isChecked();
    models_[0]->setToolTip(QString::fromUtf8(kModelHints[0]));
    speed_->setToolTip(kSpeedHint);
    // The names are those given to addField in buildLayout; a label renamed there must be renamed
    // here as well.
    const auto labelOf = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };

    number_->setVisible(!lp15);
    labelOf("LabelNumber")->setVisible(!lp15);
    ipOrCom_->setToolTip(serial ? kComHint : kIpHint);
    speed_->setVisible(serial);
    labelOf("LabelSpeed")->setVisible(serial);
    // On a serial LP 1.5 the speed is shown greyed, because the lines below fix it.
    speed_->setEnabled(serial && !lp15);
    // If this changes the index, the signal drops the parameters cached at the top of this method,
    // so the next params() has the new speed.
    if (serial && lp15)
        speed_->setCurrentIndex(1); // an LP 1.5 scale always talks at 9600 baud
    port_->setVisible(!serial);
    labelOf("LabelPort")->setVisible(!serial);
    const bool cl = model && scale::isClModel(*model);
    department_->setVisible(cl);
    departmentLabel_->setVisible(cl);
    modified_ = true;
}

// Any non-zero Error shows the message in red, zero in blue.
void TF_Param::ShowError(const scale::CmdResult& status)
{
    label23_->setText(QString::fromStdString(status.Msg.str()));
    label23_->setStyleSheet(status.Error ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
}

QList<QWidget*> TF_Param::testLockedControls() const
{
    QList<QWidget*> controls{casCom_, casEthernet_, ipOrCom_, port_,    number_,  timeOut_, speed_,
                             rep_,    edit2_,       button1_, button2_, button3_, button4_};
    for (QRadioButton* radio : models_)
        controls << radio;
    return controls;
}

// Runs the test through the main window's N1Click and shows its outcome, taken from LastStatus.
// The fields are tested as they stand, without being saved.
void TF_Param::Button1Click()
{
    // Declared first and so destroyed last: a close held by closeEvent during the test is asked
    // for again only after the controls are unlocked and the outcome is shown.
    const CloseAfterWork::Work work(closeAfterWork_);
    // A link left open could still be using the former parameters.
    program_.context().Link.CloseLink();
    const QList<QWidget*> locked = testLockedControls();
    for (QWidget* control : locked)
        control->setEnabled(false);
    // With F2 and F5 off, the keys can start neither a save nor a second test under the running
    // one; F1 goes on working.
    for (QAction* action : actions_)
        action->setEnabled(action->objectName() == QStringLiteral("ActionHelp"));
    program_.Form1().N1Click();
    // Everything is enabled, whatever it was before. The speed of a serial LP 1.5 must not stay
    // so, and ChangeVerCas below disables it again.
    for (QWidget* control : locked)
        control->setEnabled(true);
    for (QAction* action : actions_)
        action->setEnabled(true);
    // The model's own rules for the speed and the fields, without counting as an edit.
    const bool modified = modified_;
    ChangeVerCas();
    modified_ = modified;
    ShowError(program_.Form1().LastStatus);
}

// The save takes the parameters as the fields show them once settled (a
// number typed beyond its bounds brought into them, a blank time-out or
// repeat count given its value). The test needs no settling of its own: it
// disables the field being typed in, which leaves it.
void TF_Param::Button3Click()
{
    // A field that refuses its text ends the save before the question is asked.
    if (!settleFields(*this))
        return;
    // Any answer but yes is more than a cancel: the parameters are read back from the file and the
    // edits to them are lost. The window stays open, unless closeEvent made this call.
    if (!program_.dialog().askYes(
            QStringLiteral("внимание"),
            QStringLiteral("Записать настройки для \r\"") + edit2_->text() + QStringLiteral("\" ?"), this)) {
        RestParam();
        return;
    }
    // Trimmed once more: a control character at an end becomes a blank, and
    // the list would then name a file that does not exist.
    const QString name = CleanScaleName(edit2_->text().trimmed()).trimmed();
    // A name of blanks alone ends the save without a message, and nothing is written.
    if (name.isEmpty())
        return;
    // CleanScaleName has already turned control characters into blanks, so what can be refused
    // here is a listed sign, such as the colon in \"Shop:1\".
    if (hasForbiddenNameChar(name)) {
        program_.dialog().ShowDialog(QStringLiteral("Внимание"), QStringLiteral("Недопустимые символы!"),
                                     scale::DialogIcon::Warning, scale::DialogButtons::Ok, true, this);
        edit2_->setFocus();
        return;
    }
    // The old file goes, so a changed name renames the scale; only once the
    // new one is written, so that a name the file system refuses loses
    // nothing.
    if (!saveAs(name, this, formStorage1_->GetIniFileName()))
        return;
    // Loaded before the selection, as a scale just renamed is not in the old list under its new
    // name.
    program_.Form1().LoadScaleList();
    program_.Form1().selectScaleNamed(name);
    // Cleared before close(), so that closeEvent finds nothing unsaved and does not ask again.
    modified_ = false;
    close();
}

// Takes the name from the main window's current scale and clears the last test's message. Setting
// the text can fire setModified, so the flag is cleared after it.
void TF_Param::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edit2_->setText(program_.Form1().ComboBox1()->currentText());
    edit2_->setFocus();
    modified_ = false;
    label23_->clear();
}

// Every activation closes the link: changed parameters apply from the next
// command. Not under a command that runs (the test's, whose waits let the
// window manager's events through): the link is its own, and the values
// cannot change meanwhile.
void TF_Param::changeEvent(QEvent* event)
{
    // ActivationChange comes on losing the activation as well; isActiveWindow leaves that case
    // out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && program_.context().BusyDepth == 0)
        program_.context().Link.CloseLink();
    QDialog::changeEvent(event);
}

// Unsaved edits are offered for saving first; the window closes in any case.
void TF_Param::closeEvent(QCloseEvent* event)
{
    // Checked before the question about unsaved edits, so that no save starts under a running
    // test. The held close comes back here once the test has ended.
    if (closeAfterWork_.holdBack()) {
        event->ignore();
        return;
    }
    // Button3Click itself calls close() after a good save; closingChecked_ keeps a close that
    // arrives while it runs from starting the save a second time.
    if (modified_ && !closingChecked_) {
        closingChecked_ = true;
        Button3Click();
        closingChecked_ = false;
    }
    QDialog::closeEvent(event);
}

// Gets the events of the widgets that buildLayout gave this filter. Enter, on the main keys or the
// keypad, saves and is consumed, so the field does not act on it too. The visibility test leaves
// alone an Enter that arrives while the window is hidden.
bool TF_Param::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && isVisible()) {
            Button3Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vendrok::app
