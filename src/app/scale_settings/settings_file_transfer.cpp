/*
 * Moves a window's stored properties to and from an INI file through its form storage. Both
 * directions choose a file first, then point the storage at it and let the storage do the saving
 * or restoring. An import passes checkImport() in between, which reads the file by itself and
 * touches neither the storage nor the controls. Refusals and write errors end in a dialog over the
 * window.
 */
#include "app/scale_settings/settings_file_transfer.h"

#include "app/dialog/program_dialog.h"
#include "app/main_window/file_dialogs.h"

#include "controls/edits/ex_spin_edit.h"
#include "controls/form_storage/form_storage.h"
#include "controls/form_storage/storage_error.h"
#include "platform/atomic_file.h"
#include "platform/ini_document.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <deque>

namespace vendrok::app {

namespace {

const QString kTitle = QStringLiteral("Введите файл выгрузки: ");
const QString kOpenTitle = QStringLiteral("Выберите файл загрузки: ");
const QString kFilter = QStringLiteral("любой файл (*.*)|*.*|файл настроек (*.ini)|*.ini");
const QString kRefusedTitle = QStringLiteral("Файл не загружен");

// One queue for the whole process, answered in the order it was filled; an entry without a value
// stands for a cancelled dialog.
std::deque<std::optional<QString>>& nextFiles()
{
    static std::deque<std::optional<QString>> files;
    return files;
}

// Parses with the C locale, so the decimal sign is a point whatever the desktop uses. The number
// is read as a double and must equal its floor: for bounds 1 to 58, "5" and "5.0" pass, while
// "5.5", "59" and "abc" give the message with the bounds.
std::optional<QString> wholeNumberProblem(const QString& text, long double min, long double max)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (ok && value == std::floor(value) && value >= static_cast<double>(min) &&
        value <= static_cast<double>(max))
        return std::nullopt;
    return QStringLiteral("допустимо целое число от %1 до %2")
        .arg(static_cast<qlonglong>(min))
        .arg(static_cast<qlonglong>(max));
}

// Why the control cannot take the stored text as it stands; nothing when it can.
std::optional<QString> valueProblem(const QObject* component, const QString& property, const QString& text)
{
    if (const auto* spin = qobject_cast<const controls::TExSpinEdit*>(component); spin && property == "Value")
        return wholeNumberProblem(text, spin->MinValue(), spin->MaxValue());
    if (qobject_cast<const QCheckBox*>(component) && property == "Checked") {
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ||
            text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return std::nullopt;
        return QStringLiteral("ожидается True или False");
    }
    // -1 means no selection and is allowed; a list of nine items therefore takes -1 to 8.
    if (const auto* combo = qobject_cast<const QComboBox*>(component); combo && property == "ItemIndex")
        return wholeNumberProblem(text, -1, combo->count() - 1);
    if (const auto* edit = qobject_cast<const QLineEdit*>(component); edit && property == "Text") {
        if (text.size() <= edit->maxLength())
            return std::nullopt;
        return QStringLiteral("не более %1 символов").arg(edit->maxLength());
    }
    // A control or property of another kind, or a null component, has no rule here and raises no
    // problem.
    return std::nullopt;
}

} // namespace

SettingsFileTransfer::SettingsFileTransfer(controls::TFormStorage& storage, ProgramDialog& dialog,
                                           QWidget& window, QString defaultName)
    : storage_(storage), dialog_(dialog), window_(window), defaultName_(std::move(defaultName))
{
}

void SettingsFileTransfer::setNextFile(std::optional<QString> file)
{
    nextFiles().push_back(std::move(file));
}

std::optional<QString> SettingsFileTransfer::chooseFile(bool save) const
{
    if (!nextFiles().empty()) {
        // Copied before the pop, which destroys the queued element.
        auto file = nextFiles().front();
        nextFiles().pop_front();
        return file;
    }
    QFileDialog box(&window_, save ? kTitle : kOpenTitle);
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    box.setDefaultSuffix(QStringLiteral("ini"));
    box.setNameFilters(qtNameFilters(kFilter).split(QStringLiteral(";;")));
    // Saving over an existing file asks the operator first.
    box.setOption(QFileDialog::DontConfirmOverwrite, false);
    box.selectFile(defaultName_);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    return box.selectedFiles().constFirst();
}

void SettingsFileTransfer::tell(const QString& title, const QString& text) const
{
    dialog_.ShowDialog(title, text, scale::DialogIcon::Warning, scale::DialogButtons::Ok, true, &window_);
}

void SettingsFileTransfer::exportToFile()
{
    const auto file = chooseFile(true);
    if (!file)
        return;
    // The name must be set before the save, which writes to the storage's current file.
    storage_.SetIniFileName(*file);
    try {
        storage_.SaveFormSettings();
    } catch (const controls::StorageError& error) {
        tell(QStringLiteral("Ошибка!"), QString::fromUtf8(error.what()));
    }
}

// Stops at the first problem found, so the operator is told of one at a time. The order matters:
// the section must exist before its version and values can be looked up.
std::optional<QString> SettingsFileTransfer::checkImport(const QString& file) const
{
    const auto bytes = platform::readFile(file.toStdString());
    if (!bytes)
        return QStringLiteral("Не удалось прочитать файл\r%1").arg(file);
    const platform::IniDocument document = platform::IniDocument::parse(*bytes);
    const std::string section = storage_.IniSection().toStdString();
    if (!document.hasSection(section))
        return QStringLiteral("В файле нет раздела [%1]:\rэто не файл настроек этого окна.")
            .arg(storage_.IniSection());
    // A missing version counts as 0; a file with a higher version than the window's passes.
    if (document.readInteger(section, "FormVersion", 0) < storage_.Version())
        return QStringLiteral("Файл записан старой версией программы.");
    const controls::TStoredPropList& props = storage_.StoredProps();
    for (int i = 0; i < props.Count(); ++i) {
        QString component;
        QString property;
        // A stored name that does not split into component and property has no key to look for.
        if (!controls::SplitStoredPropName(props[i].text, component, property))
            continue;
        // The stored name "ExSpinEdit1.Value" is looked up as the key "ExSpinEdit1_Value".
        const QString key = component + QLatin1Char('_') + property;
        const auto value = document.value(section, key.toStdString());
        if (!value)
            return QStringLiteral("В файле нет значения %1.").arg(key);
        const QString text = QString::fromStdString(*value);
        // The component linked to the entry is preferred; otherwise the control is found by its
        // object name among the window's children.
        const QObject* control =
            props[i].component ? props[i].component.data() : window_.findChild<QObject*>(component);
        if (const auto problem = valueProblem(control, property, text))
            return QStringLiteral("Неверное значение %1=%2\r(%3).").arg(key, text, *problem);
    }
    return std::nullopt;
}

bool SettingsFileTransfer::importFromFile()
{
    const auto file = chooseFile(false);
    if (!file)
        return false;
    // Checked before the storage is pointed at the file, so a refusal leaves both the storage's
    // file name and the fields as they were.
    if (const auto problem = checkImport(*file)) {
        tell(kRefusedTitle, *problem);
        return false;
    }
    storage_.SetIniFileName(*file);
    storage_.RestoreFormSettings();
    return true;
}

} // namespace vendrok::app
