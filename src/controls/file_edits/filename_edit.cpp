/*
 * Keeps a file name in a text field and lets the user replace it through a Qt file dialog or by
 * dropping files. The button handler takes the name out of the text, lets BeforeDialog change it
 * or stop the action, runs the dialog and writes the choice back. The start folder and filter
 * index of an accepted dialog carry over to the next one. setFileName empties the list of chosen
 * names, so code that fills the list must do so after that call or write the text with setText.
 */
#include "controls/file_edits/filename_edit.h"

#include "controls/file_edits/combo_edit_error.h"
#include "controls/file_edits/command_line.h"
#include "controls/file_edits/file_util.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace vendrok::controls {

const QString TFilenameEdit::defaultFilter = QStringLiteral("Все файлы (*.*)|*.*");
const QString TFilenameEdit::defaultTitle = QStringLiteral("Список");

namespace {

// The file's name in a text that may carry parameters after it.
QString StripParameters(const QString& text)
{
    // An existing file wins over splitting, so a name with blanks such as "/docs/my file.txt" is
    // not cut at the blank.
    if (QFileInfo(text).isFile())
        return text;
    std::string program;
    std::string params;
    SplitCommandLine(text.toStdString(), program, params);
    return QString::fromStdString(program);
}

QString folderPart(const QString& name)
{
    // The root keeps its slash: "/a.txt" gives "/", "/docs/a.txt" gives "/docs" and a bare "a.txt"
    // gives an empty string.
    const qsizetype cut = name.lastIndexOf(u'/');
    return cut < 0 ? QString() : name.left(cut == 0 ? 1 : cut);
}

QString namePart(const QString& name)
{
    return name.mid(name.lastIndexOf(u'/') + 1);
}

} // namespace

QString QuoteIfSpaced(const QString& name)
{
    if (name.contains(u' ') && !name.startsWith(u'"'))
        return u'"' + name + u'"';
    return name;
}

QStringList qtNameFilters(const QString& filter)
{
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are taken in pairs; a last part without a partner is left out, so an empty filter text
    // gives an empty list. "Text (*.txt)|*.txt;*.md" becomes "Text (*.txt *.md)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingPatterns);
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QStringLiteral("*.*"))
                p = QStringLiteral("*");
        }
        filters.append(description + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

TFilenameEdit::TFilenameEdit(QWidget* parent) : TFileDirEdit(parent) {}

QString TFilenameEdit::FileName() const
{
    return StripParameters(text());
}

void TFilenameEdit::setFileName(const QString& name)
{
    // The check sees the name without its parameters and runs before the text is touched; an empty
    // name skips it and clears the field.
    if (!name.isEmpty() && !IsValidFileName(StripParameters(name).toStdString()))
        throw EComboEditError("Invalid file name - " + name.toStdString());
    setText(QuoteIfSpaced(name));
    ClearNameList();
}

void TFilenameEdit::setDialogOptions(TOpenOptions options)
{
    options_ = options;
    setMultipleNames(options.testFlag(ofAllowMultiSelect));
    if (!multipleNames())
        files_.clear();
}

void TFilenameEdit::RunButtonAction()
{
    TFileDirEdit::RunButtonAction();
    QString name = FileName();
    bool action = true;
    BeforeDialog(name, action);
    if (!action)
        return;
    if (IsValidFileName(name.toStdString())) {
        const QString folder = folderPart(name);
        if (!folder.isEmpty() && FolderExists(folder.toStdString()))
            initialDir_ = folder;
        // A last part that is no valid file name is not offered to the dialog, though its folder
        // may still be the start folder.
        if (!IsValidFileName(namePart(name).toStdString()))
            name.clear();
    }
    action = runDialog(name);
    focusAfterDialog();
    // AfterDialog is told of a cancelled dialog too, and the text changes only if action is still
    // true afterwards.
    AfterDialog(name, action);
    if (!action)
        return;
    // setFileName would empty the list that runDialog has just filled, hence setText.
    setText(QuoteIfSpaced(name));
    initialDir_ = folderPart(name);
}

bool TFilenameEdit::runDialog(QString& name)
{
    const bool saving = kind_ == dkSave || kind_ == dkSavePicture;
    QFileDialog dialog(QApplication::activeWindow(), title_);
    dialog.setObjectName(QStringLiteral("FileNameDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (saving)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (options_.testFlag(ofAllowMultiSelect))
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(options_.testFlag(ofFileMustExist) ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options_.testFlag(ofOverwritePrompt));
    const QStringList filters = qtNameFilters(filter_);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1, so index 2 picks filters[1]; an index outside the list
        // preselects nothing.
        if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
            dialog.selectNameFilter(filters[filterIndex_ - 1]);
    }
    dialog.setDefaultSuffix(defaultExt_);
    dialog.setHistory(historyList_);
    if (!initialDir_.isEmpty())
        dialog.setDirectory(initialDir_);
    if (!name.isEmpty())
        dialog.selectFile(name);
    // On cancel the name, the filter index and the list of files keep their earlier values.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // A filter that is not in the list gives -1 + 1 = 0, which preselects nothing next time.
    filterIndex_ = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    files_ = multipleNames() ? dialog.selectedFiles() : QStringList();
    name = dialog.selectedFiles().front();
    return true;
}

void TFilenameEdit::TakeDroppedName(const QString& name)
{
    if (!multipleNames()) {
        setFileName(name);
        return;
    }
    // The first name must go through setFileName before it is appended, because that call clears
    // the list. Later names only join the list, so the text keeps showing the first.
    if (files_.isEmpty())
        setFileName(name);
    files_.append(name);
}

QString TFilenameEdit::LongNames()
{
    return QString::fromStdString(LongNameOf(FileName().toStdString()));
}

QString TFilenameEdit::ShortNames()
{
    return QString::fromStdString(ShortNameOf(FileName().toStdString()));
}

} // namespace vendrok::controls
