/*
 * Lets the user edit a print component's margins, fitting, colour and font settings, and opens the
 * preview after OK. fillFrom copies the component into the widgets, the edits stay in the widgets
 * while the dialog runs, and writeTo copies them back once it was accepted. Margins travel as
 * text, so they are parsed when a field loses focus, again in accept, and a last time in writeTo.
 * One dialog object serves all calls, which is why fillFrom has to run before each exec.
 */
#include "grid/print/print_setup_dialog.h"

#include "grid/preview/preview_dialogs.h"
#include "grid/preview/preview_form.h"
#include "grid/preview/printer_preview.h"
#include "grid/print/print_dbgrid_ex.h"
#include "platform/number_format.h"
#include "platform/number_parse.h"
#include "platform/ui/control_error.h"
#include "platform/ui/error_reporter.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace vendrok::grid {

namespace {

// An empty result means the text is no number, which keeps it apart from a margin of 0. The
// decimal separator is the one marginText writes with, so a value shown by fillFrom can be read
// back unchanged in form.
std::optional<Currency> marginOf(const QLineEdit* edit)
{
    const std::string text = edit->text().toStdString();
    const auto value = platform::parseFloat(text, platform::programLocale().decimalSeparator);
    if (!value)
        return std::nullopt;
    return currencyFromDouble(*value);
}

QString marginText(Currency value)
{
    return QString::fromStdString(
        platform::formatGeneral(currencyToDouble(value), 0, platform::programLocale().decimalSeparator));
}

ui::ConversionError notANumber(const QLineEdit* edit)
{
    return ui::ConversionError("'" + edit->text().toStdString() + "' is not a valid floating point value");
}

} // namespace

// Builds the widgets in code, each with an object name. The signals are connected last, so setting
// the initial states above them triggers no handler.
TfPrnDBGridExSetupDialog::TfPrnDBGridExSetupDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fPrnDBGridEXSetupDialog"));
    setWindowTitle(QStringLiteral("Настройка принтера"));
    auto* layout = new QVBoxLayout(this);
    auto* margins = new QGroupBox(QStringLiteral(" &Отступы "), this);
    margins->setObjectName(QStringLiteral("gbPrintFields"));
    auto* grid = new QGridLayout(margins);
    seUpMargin_ = addMargin(grid, 0, "Label5", "seUpMargin", QStringLiteral("&Верхний"));
    seLowMargin_ = addMargin(grid, 1, "Label6", "seLowMargin", QStringLiteral("&Нижний"));
    seLeftMargin_ = addMargin(grid, 2, "Label7", "seLeftMargin", QStringLiteral("&Левый"));
    seRightMargin_ = addMargin(grid, 3, "Label8", "seRightMargin", QStringLiteral("&Правый"));
    layout->addWidget(margins);

    cbFitWidthToPage_ = new QCheckBox(QStringLiteral("&Умещать в ширину на листе"), this);
    cbFitWidthToPage_->setObjectName(QStringLiteral("cbFitWidthToPage"));
    layout->addWidget(cbFitWidthToPage_);
    rgFitingType_ = new QGroupBox(this);
    rgFitingType_->setObjectName(QStringLiteral("rgFitingType"));
    auto* fitLayout = new QVBoxLayout(rgFitingType_);
    fitScale_ = new QRadioButton(QStringLiteral("Масштабировать всю таблицу"), rgFitingType_);
    fitColumns_ = new QRadioButton(QStringLiteral("Изменять ширину столбцов"), rgFitingType_);
    // Both radio buttons have the group box as parent, which makes them exclude each other; one is
    // checked here so that a choice exists from the start.
    fitScale_->setChecked(true);
    fitLayout->addWidget(fitScale_);
    fitLayout->addWidget(fitColumns_);
    // Matches the unticked check box above: toggled fires on a change, so the starting state has
    // to be set by hand.
    rgFitingType_->setEnabled(false);
    layout->addWidget(rgFitingType_);

    cbOptimalColWidths_ = new QCheckBox(QStringLiteral("Оптимальная ширина столбцов"), this);
    cbOptimalColWidths_->setObjectName(QStringLiteral("cbOptimalColWidths"));
    cbAutoStretch_ = new QCheckBox(QStringLiteral("Перенос &длинных строк"), this);
    cbAutoStretch_->setObjectName(QStringLiteral("cbAutoStretch"));
    cbColored_ = new QCheckBox(QStringLiteral("&Цвет"), this);
    cbColored_->setObjectName(QStringLiteral("cbColored"));
    for (QWidget* w : std::array<QWidget*, 3>{cbOptimalColWidths_, cbAutoStretch_, cbColored_})
        layout->addWidget(w);

    auto* fontRow = new QHBoxLayout;
    ePrintFont_ = new QLineEdit(this);
    ePrintFont_->setObjectName(QStringLiteral("ePrintFont"));
    auto* bPrintFont = new QPushButton(QStringLiteral("..."), this);
    bPrintFont->setObjectName(QStringLiteral("bPrintFont"));
    QFont bold = bPrintFont->font();
    bold.setBold(true);
    bPrintFont->setFont(bold);
    fontRow->addWidget(ePrintFont_);
    fontRow->addWidget(bPrintFont);
    layout->addLayout(fontRow);

    bPrinterSetupDialog_ = new QPushButton(QStringLiteral("Н&астройка принтера"), this);
    bPrinterSetupDialog_->setObjectName(QStringLiteral("bPrinterSetupDialog"));
    layout->addWidget(bPrinterSetupDialog_);
    auto* buttons = new QHBoxLayout;
    auto* bOk = new QPushButton(QStringLiteral("О&к"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);
    auto* bCancel = new QPushButton(QStringLiteral("О&тмена"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    layout->addLayout(buttons);

    connect(cbFitWidthToPage_, &QCheckBox::toggled, this, &TfPrnDBGridExSetupDialog::cbFitWidthToPageClick);
    connect(bPrintFont, &QPushButton::clicked, this, &TfPrnDBGridExSetupDialog::bPrintFontClick);
    // The device is asked for at the click, not when the dialog is built, because the dialog
    // outlives a single use.
    connect(bPrinterSetupDialog_, &QPushButton::clicked, this,
            [this] { runPrinterSetupDialog(this, SharedPreviewPrinter().device()); });
    // accept is virtual, so this connection reaches the override below with its margin check,
    // although it names QDialog.
    connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Adds one labelled margin row and returns its edit. The text starts as "0", so the field holds a
// number before fillFrom has run, and the buddy link lets the label's & shortcut move focus to the
// edit.
QLineEdit* TfPrnDBGridExSetupDialog::addMargin(QGridLayout* grid, int row, const char* label,
                                               const char* name, const QString& caption)
{
    auto* edit = new QLineEdit(QStringLiteral("0"), this);
    edit->setObjectName(QString::fromLatin1(name));
    auto* l = new QLabel(caption, this);
    l->setObjectName(QString::fromLatin1(label));
    l->setBuddy(edit);
    grid->addWidget(l, row, 0);
    grid->addWidget(edit, row, 1);
    // Without this the dialog's eventFilter would not see the edit lose focus.
    edit->installEventFilter(this);
    return edit;
}

bool TfPrnDBGridExSetupDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a margin that holds no number says so; focus moves on.
    if (event->type() == QEvent::FocusOut) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && !marginOf(edit))
            ui::ErrorReporter::report(notANumber(edit));
    }
    // The event is passed on rather than consumed, so the edit still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}

void TfPrnDBGridExSetupDialog::showEvent(QShowEvent* event)
{
    // Asked at each showing, since the dialog is kept between calls and the answer may have
    // changed.
    bPrinterSetupDialog_->setEnabled(SharedPreviewPrinter().device().hasPrinter());
    QDialog::showEvent(event);
}

void TfPrnDBGridExSetupDialog::cbFitWidthToPageClick()
{
    rgFitingType_->setEnabled(cbFitWidthToPage_->isChecked());
}

void TfPrnDBGridExSetupDialog::bPrintFontClick()
{
    bool ok = false;
    // The font dialog opens on the current family; of the user's choice the family name is kept,
    // while size and style are dropped.
    const QFont font = QFontDialog::getFont(&ok, QFont(ePrintFont_->text()), this);
    if (ok)
        ePrintFont_->setText(font.family());
}

void TfPrnDBGridExSetupDialog::fillFrom(const TPrintDBGridEx& c)
{
    seUpMargin_->setText(marginText(c.Page.TopMargin));
    seLowMargin_->setText(marginText(c.Page.BottomMargin));
    seLeftMargin_->setText(marginText(c.Page.LeftMargin));
    seRightMargin_->setText(marginText(c.Page.RightMargin));
    cbFitWidthToPage_->setChecked(c.Options & pghFitGridToPageWidth);
    // setChecked emits toggled when the state changes, not when it is set to the value it had. The
    // direct call brings the fitting group in line in both cases.
    cbFitWidthToPageClick();
    ePrintFont_->setText(c.PrintFontName);
    cbAutoStretch_->setChecked(c.Options & pghRowAutoStretch);
    cbColored_->setChecked(c.Options & pghColored);
    (c.Options & pghFitingByColWidths ? fitColumns_ : fitScale_)->setChecked(true);
    cbOptimalColWidths_->setChecked(c.Options & pghOptimalColWidths);
}

bool TfPrnDBGridExSetupDialog::writeTo(TPrintDBGridEx& c) const
{
    // All four are read before any is stored: a bad one changes nothing.
    const auto top = marginOf(seUpMargin_);
    const auto bottom = marginOf(seLowMargin_);
    const auto left = marginOf(seLeftMargin_);
    const auto right = marginOf(seRightMargin_);
    if (!top || !bottom || !left || !right)
        return false;
    c.Page.TopMargin = *top;
    c.Page.BottomMargin = *bottom;
    c.Page.LeftMargin = *left;
    c.Page.RightMargin = *right;
    // setFlag touches its own bit and leaves the others: with Options at 0x5, unticking the page
    // fit leaves 0x4, row stretching alone.
    c.Options.setFlag(pghFitGridToPageWidth, cbFitWidthToPage_->isChecked());
    c.PrintFontName = ePrintFont_->text();
    c.Options.setFlag(pghRowAutoStretch, cbAutoStretch_->isChecked());
    c.Options.setFlag(pghColored, cbColored_->isChecked());
    // Stored even while fitting is off and the group is disabled, so the chosen way of fitting is
    // there again when fitting is turned back on.
    c.Options.setFlag(pghFitingByColWidths, fitColumns_->isChecked());
    c.Options.setFlag(pghOptimalColWidths, cbOptimalColWidths_->isChecked());
    return true;
}

// Pressing Enter triggers the default OK button while focus is still in a margin, so the focus-out
// check may not have run. The margins are therefore tested again here, from top to right, stopping
// at the first bad one.
void TfPrnDBGridExSetupDialog::accept()
{
    // The dialog stays open on a margin that is no number, so closing it
    // with OK never stores half of the values.
    for (QLineEdit* edit : {seUpMargin_, seLowMargin_, seLeftMargin_, seRightMargin_}) {
        if (!marginOf(edit)) {
            edit->setFocus();
            edit->selectAll();
            ui::ErrorReporter::report(notANumber(edit));
            return;
        }
    }
    QDialog::accept();
}

bool ShowPageSetupDialog(TPrintDBGridEx& component)
{
    // Created on first use without a parent and then reused. QPointer turns null if the dialog is
    // deleted elsewhere, and the next call makes a new one.
    static QPointer<TfPrnDBGridExSetupDialog> dialog;
    if (!dialog)
        dialog = new TfPrnDBGridExSetupDialog();
    dialog->fillFrom(component);
    // Cancel needs no undo, as the component has not been written to yet.
    if (dialog->exec() != QDialog::Accepted)
        return false;
    return dialog->writeTo(component);
}

void PageSetupAndPreview(TPrintDBGridEx& component)
{
    // Tested before the dialog opens, so this route neither changes settings nor starts a preview
    // while a print run is on.
    if (TPrintDBGridEx::anyPrinting())
        return;
    if (ShowPageSetupDialog(component))
        component.ShowPreview();
}

} // namespace vendrok::grid
