/*
 * Builds the dialog for the search options and keeps them in a settings file. The controls
 * themselves hold the options, so a change is made in a check box, the sample label or the sample
 * list, and is read from there. The storage finds each value by object name and property, which
 * ties the names set in the constructor to the list of stored properties. The accept button writes
 * the file, and the cancel button reads it back over the changes.
 */
#include "app/table_window/tf_search_param.h"

#include "app/common/settings_storage.h"
#include "app/table_window/font_charset.h"
#include "controls/form_storage/form_storage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace vendrok::app {

namespace {

// The options the file keeps, in the order it keeps them.
const char* const kStoredProps[] = {
    "CB_CountVariant.Checked",
    "CB_EnColor.Checked",
    "CB_EnFontColor.Checked",
    "Label2.Color",
    "Label2.Font",
    "ListBox1.Font",
    "CB_AutoWidth.Checked",
};

// Red is in the lowest byte and blue in the third, the reverse of the usual RRGGBB: 0xFF8000 gives
// red 0, green 128, blue 255.
QColor colorOf(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The inverse of colorOf: red 0, green 128, blue 255 gives 0x8000 | 0xFF0000, that is 0xFF8000.
// Transparency is not kept.
int numberOf(const QColor& color)
{
    return color.red() | color.green() << 8 | color.blue() << 16;
}

} // namespace

void ColorLabel::setColor(int color)
{
    // The number is kept as given, so that reading it back does not depend on the palette.
    color_ = color;
    // Without this a label does not paint its own background, and the colour would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colorOf(color));
    setPalette(p);
}

TF_Search_Param::TF_Search_Param(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("F_Search_Param"));
    setWindowTitle(QStringLiteral("параметры программы"));
    frmStrg1_ = makeSettingsStorage(*this, "FrmStrg1", {}, QStringLiteral("TF_Search_Param"), false);

    // The name is the part before the dot in the stored properties, as in "CB_AutoWidth.Checked";
    // renaming a box cuts it off from its saved value. The last argument is the state before any
    // file is read.
    const auto check = [this](const char* name, const QString& caption, bool on) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(on);
        return box;
    };
    cbCountVariant_ =
        check("CB_CountVariant",
              QStringLiteral("считать количество найденых вариантов, работать будет медленнее"), false);
    cbAutoWidth_ = check("CB_AutoWidth", QStringLiteral("автоматическая установка ширины колонок"), true);
    cbEnFontColor_ = check("CB_EnFontColor", QStringLiteral("включить подсветку цвета штрифта"), true);
    cbEnColor_ = check("CB_EnColor", QStringLiteral("включить подсветку фона"), false);

    auto* label1 = new QLabel(QStringLiteral("   проверка подсветки   "), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label2_ = new ColorLabel(QStringLiteral("верка"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    QFont bold = label2_->font();
    bold.setBold(true);
    label2_->setFont(bold);
    QPalette blue = label2_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    label2_->setPalette(blue);
    // setColor starts from the label's present palette, so the blue text set just above stays.
    label2_->setColor(0xFFFFFF);
    auto* button1 = new QPushButton(QStringLiteral("задать цвет..."), this);
    button1->setObjectName(QStringLiteral("Button1"));
    auto* button2 = new QPushButton(QStringLiteral("задать цвет..."), this);
    button2->setObjectName(QStringLiteral("Button2"));
    connect(button1, &QPushButton::clicked, this, [this] { chooseColor(false); });
    connect(button2, &QPushButton::clicked, this, [this] { chooseColor(true); });

    listBox1_ = new QListWidget(this);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    listBox1_->addItems(
        {QStringLiteral("АБВГД абвгд"), QStringLiteral("1234567890"), QStringLiteral("ABCDE abcde")});
    // The list only shows what the font looks like, so it takes no input.
    listBox1_->setEnabled(false);
    listBox1_->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    auto* button8 = new QPushButton(QStringLiteral(" изменить шрифт..."), this);
    button8->setObjectName(QStringLiteral("Button8"));
    connect(button8, &QPushButton::clicked, this, [this] { chooseFont(); });

    auto* bitBtn1 = new QPushButton(QStringLiteral("принять изменения"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* bitBtn2 = new QPushButton(QStringLiteral("отмена"), this);
    bitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // save swallows a failed write, so the dialog closes as accepted in either case and the new
    // options are in use.
    connect(bitBtn1, &QPushButton::clicked, this, [this] {
        save();
        accept();
    });
    connect(bitBtn2, &QPushButton::clicked, this, [this] {
        // Changes go straight into the controls, so closing alone would not undo them; the saved
        // values have to be read back.
        restoreFrom(frmStrg1_->GetIniFileName().toStdString());
        reject();
    });

    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {cbCountVariant_, cbAutoWidth_, cbEnFontColor_, cbEnColor_})
        layout->addWidget(box);
    auto* sample = new QHBoxLayout;
    sample->addWidget(label1);
    sample->addWidget(label2_);
    sample->addWidget(button1);
    sample->addWidget(button2);
    layout->addLayout(sample);
    layout->addWidget(listBox1_);
    layout->addWidget(button8);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bitBtn1);
    buttons->addWidget(bitBtn2);
    layout->addLayout(buttons);

    // The properties are named before Loaded is called, and by then every control they refer to
    // exists.
    for (const char* item : kStoredProps)
        frmStrg1_->StoredProps().Add(QString::fromLatin1(item));
    frmStrg1_->Loaded();
}

TF_Search_Param::~TF_Search_Param() = default;

void TF_Search_Param::restoreFrom(const std::filesystem::path& file)
{
    // The name stays set after the read, so a later save writes to this same file and cancel reads
    // from it.
    frmStrg1_->SetIniFileName(QString::fromStdString(file.string()));
    try {
        frmStrg1_->RestoreFormSettings();
    } catch (const std::exception&) {
        // An unreadable file counts as missing: the options stay as they are.
    }
}

void TF_Search_Param::save()
{
    try {
        frmStrg1_->SaveFormSettings();
    } catch (const std::exception&) {
        // A file that cannot be written is not written; the options stay in use.
    }
}

void TF_Search_Param::chooseColor(bool background)
{
    // The background comes from the label's stored number, the text colour from its palette, since
    // ColorLabel keeps a number for the background only.
    const QColor current =
        background ? colorOf(label2_->Color()) : label2_->palette().color(QPalette::WindowText);
    const QColor chosen = QColorDialog::getColor(current, this);
    // An invalid colour means the colour dialog was cancelled; the sample stays as it was.
    if (!chosen.isValid())
        return;
    if (background) {
        label2_->setColor(numberOf(chosen));
    } else {
        QPalette p = label2_->palette();
        p.setColor(QPalette::WindowText, chosen);
        label2_->setPalette(p);
    }
}

void TF_Search_Param::chooseFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, listBox1_->font(), this);
    if (ok) {
        listBox1_->setFont(font);
        // A QFont has no charset setting, so the charset is set separately after each choice of
        // font.
        setFontCharset(listBox1_, kCyrillicCharset);
    }
}

} // namespace vendrok::app
