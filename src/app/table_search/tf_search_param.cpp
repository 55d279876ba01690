/*
 * Builds a dialog whose controls themselves hold the search options. The constructor gives them
 * defaults, openFile puts the values of a settings file over those, and options() and tableFont()
 * read the controls directly, so an edit shows there at once, before it is saved. The settings
 * file is tied to the controls by object name, so the names set in the constructor and those in
 * kStoredProps have to agree. Nothing is written until openFile has given a path.
 */
#include "app/table_search/tf_search_param.h"

#include "app/common/settings_storage.h"
#include "controls/form_storage/font_properties.h"
#include "controls/form_storage/form_storage.h"
#include "platform/ui/color.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vendrok::app {

namespace {

// Written in this order.
constexpr const char* kStoredProps[] = {
    "CB_CountVariant.Checked",
    "CB_EnColor.Checked",
    "CB_EnFontColor.Checked",
    "Label2.Color",
    "Label2.Font",
    "ListBox1.Font",
    "CB_AutoWidth.Checked",
};

// The Windows character set number for Cyrillic.
constexpr int kRussianCharset = 204;

} // namespace

// The palette is the one place the background is kept, so a colour put there through setPalette,
// as the constructor does with white, is reported here too.
int SearchSampleLabel::Color() const
{
    return ui::fromQColor(palette().color(QPalette::Window));
}

void SearchSampleLabel::setColor(int color)
{
    // Changing a copy of the palette keeps its other roles, above all WindowText, which holds the
    // highlight text colour.
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::toQColor(color));
    setPalette(p);
}

// The controls are made and named first, and the stored properties are registered at the end, when
// every control they name exists. The values set here hold wherever no settings file replaces
// them: blue letters on white, text highlight and automatic width on, counting and background
// highlight off.
TF_Search_Param::TF_Search_Param(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Search_Param"));
    setWindowTitle(QStringLiteral("параметры программы"));
    storage_ = makeSettingsStorage(*this, "FrmStrg1", {}, QString(), false);

    countVariant_ =
        addCheck("CB_CountVariant",
                 QStringLiteral("считать количество найденых вариантов, работать будет медленнее"), false);
    autoWidth_ = addCheck("CB_AutoWidth", QStringLiteral("автоматическая установка ширины колонок"), true);
    enFontColor_ = addCheck("CB_EnFontColor", QStringLiteral("включить подсветку цвета штрифта"), true);
    enColor_ = addCheck("CB_EnColor", QStringLiteral("включить подсветку фона"), false);

    auto* label1 = new QLabel(QStringLiteral("   проверка подсветки   "), this);
    label1->setObjectName(QStringLiteral("Label1"));
    sample_ = new SearchSampleLabel(QStringLiteral("верка"), this);
    sample_->setObjectName(QStringLiteral("Label2"));
    // Without this the label would not paint its own Window colour, and the chosen background
    // would not be seen.
    sample_->setAutoFillBackground(true);
    QFont bold = sample_->font();
    bold.setBold(true);
    sample_->setFont(bold);
    QPalette samplePalette = sample_->palette();
    samplePalette.setColor(QPalette::WindowText, Qt::blue);
    samplePalette.setColor(QPalette::Window, Qt::white);
    sample_->setPalette(samplePalette);

    auto* button1 = new QPushButton(QStringLiteral("задать цвет..."), this);
    button1->setObjectName(QStringLiteral("Button1"));
    auto* button2 = new QPushButton(QStringLiteral("задать цвет..."), this);
    button2->setObjectName(QStringLiteral("Button2"));
    fontSample_ = new QListWidget(this);
    fontSample_->setObjectName(QStringLiteral("ListBox1"));
    fontSample_->addItems(
        {QStringLiteral("АБВГД абвгд"), QStringLiteral("1234567890"), QStringLiteral("ABCDE abcde")});
    // The list only displays the font; disabled, it takes no selection or focus.
    fontSample_->setEnabled(false);
    fontSample_->setFont(QFont(QStringLiteral("MS Sans Serif")));
    auto* button8 = new QPushButton(QStringLiteral(" изменить шрифт..."), this);
    button8->setObjectName(QStringLiteral("Button8"));
    auto* ok = new QPushButton(QStringLiteral("принять изменения"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto* cancel = new QPushButton(QStringLiteral("отмена"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));

    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {countVariant_, autoWidth_, enFontColor_, enColor_})
        layout->addWidget(box);
    auto* samples = new QGridLayout;
    samples->addWidget(label1, 0, 0);
    // The sample shares the grid cell of label1 and, made later, lies on top of it: "верка" in the
    // middle of "проверка подсветки" looks like a found part of a longer text.
    samples->addWidget(sample_, 0, 0, Qt::AlignCenter);
    samples->addWidget(button1, 0, 1);
    samples->addWidget(button2, 0, 2);
    samples->addWidget(fontSample_, 1, 0);
    samples->addWidget(button8, 1, 1, 1, 2, Qt::AlignTop);
    layout->addLayout(samples);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    chooseColor = [this](const QColor& current) -> std::optional<QColor> {
        QColorDialog dialog(current, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    };
    // getFont hands back the starting font on cancel, so only the flag tells a cancelled choice
    // from the same font chosen again.
    chooseFont = [this](const QFont& current) -> std::optional<QFont> {
        bool accepted = false;
        const QFont font = QFontDialog::getFont(&accepted, current, this);
        return accepted ? std::optional<QFont>(font) : std::nullopt;
    };
    // The handlers call chooseColor and chooseFont through the members at click time, so a
    // function assigned after construction is the one used. An empty answer leaves the sample as
    // it was.
    connect(button1, &QPushButton::clicked, this, [this] {
        if (const auto colour = chooseColor(sample_->palette().color(QPalette::WindowText))) {
            QPalette p = sample_->palette();
            p.setColor(QPalette::WindowText, *colour);
            sample_->setPalette(p);
        }
    });
    connect(button2, &QPushButton::clicked, this, [this] {
        if (const auto colour = chooseColor(sample_->palette().color(QPalette::Window)))
            sample_->setColor(ui::fromQColor(*colour));
    });
    connect(button8, &QPushButton::clicked, this, [this] {
        if (const auto font = chooseFont(fontSample_->font())) {
            fontSample_->setFont(*font);
            // The table's letters are Cyrillic whatever the chosen font says.
            controls::FontProperties::forWidget(fontSample_)->setCharset(kRussianCharset);
        }
    });
    // The file is written before accept(), so whoever is waiting for the dialog's result finds it
    // already up to date.
    connect(ok, &QPushButton::clicked, this, [this] {
        saveFile();
        accept();
    });
    // Cancel undoes what was changed since the options were last kept.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (!file_.empty() && std::filesystem::exists(file_))
            storage_->RestoreFormSettings();
        reject();
    });

    for (const char* item : kStoredProps)
        storage_->StoredProps().Add(QString::fromLatin1(item));
    storage_->Loaded();
}

TF_Search_Param::~TF_Search_Param() = default;

// The name is also the key in the settings: "CB_AutoWidth" here answers to "CB_AutoWidth.Checked"
// in kStoredProps, so renaming one without the other breaks the link. The dialog owns the box as
// its parent.
QCheckBox* TF_Search_Param::addCheck(const char* name, const QString& caption, bool on)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(on);
    return box;
}

void TF_Search_Param::openFile(const std::filesystem::path& file)
{
    file_ = file;
    // The name is set even when the file does not exist yet, so that a later save creates it
    // there; until then the controls keep their present values.
    storage_->SetIniFileName(QString::fromStdString(file.string()));
    if (std::filesystem::exists(file))
        storage_->RestoreFormSettings();
}

void TF_Search_Param::saveFile()
{
    if (!file_.empty())
        storage_->SaveFormSettings();
}

SearchOptions TF_Search_Param::options() const
{
    SearchOptions o;
    o.countVariant = countVariant_->isChecked();
    o.autoWidth = autoWidth_->isChecked();
    o.enFontColor = enFontColor_->isChecked();
    o.enColor = enColor_->isChecked();
    // The letters' colour comes from the sample's palette, where the first colour button puts it,
    // and not from its font.
    o.fontColor = ui::fromQColor(sample_->palette().color(QPalette::WindowText));
    o.backColor = sample_->Color();
    return o;
}

QFont TF_Search_Param::tableFont() const
{
    return fontSample_->font();
}

} // namespace vendrok::app
