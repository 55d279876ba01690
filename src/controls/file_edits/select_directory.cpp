/*
 * Asks the user for a folder with Qt's own dialog and hands the choice back through the caller's
 * string, which stays unchanged on cancel.
 */
#include "controls/file_edits/select_directory.h"

#include "controls/file_edits/file_util.h"

#include <QApplication>
#include <QFileDialog>

namespace vendrok::controls {

bool SelectDirectory(QString& directory, bool allowCreate)
{
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Выбор каталога"));
    dialog.setObjectName(QStringLiteral("SelectDirectoryDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // ReadOnly takes away the dialog's means of changing the file system, among them making a new
    // folder.
    dialog.setOption(QFileDialog::ReadOnly, !allowCreate);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A folder that does not exist is not passed on, so the dialog opens at its default place.
    if (FolderExists(directory.toStdString()))
        dialog.setDirectory(directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    directory = QString::fromStdString(RemoveTrailingBackslash(dialog.selectedFiles().front().toStdString()));
    return true;
}

} // namespace vendrok::controls
