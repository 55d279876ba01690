/*
 * Lets the user fill the text with folders from a dialog or a drop. The button takes the text
 * through BeforeDialog, one of two dialogs and AfterDialog. Both this path and TakeDroppedName end
 * in putFolder, which alone decides between replacing and appending.
 */
#include "controls/file_edits/directory_edit.h"

#include "controls/file_edits/browse_folder_dlg.h"
#include "controls/file_edits/file_util.h"
#include "controls/file_edits/select_directory.h"
#include "platform/control_text_routines.h"
#include "platform/utf8.h"

#include <QFileInfo>

namespace vendrok::controls {

namespace {

// Where a dialog starts when the text names no folder.
const QString rootFolder = QStringLiteral("/");

} // namespace

TDirectoryEdit::TDirectoryEdit(QWidget* parent) : TFileDirEdit(parent) {}

void TDirectoryEdit::setMultipleDirs(bool on)
{
    // The two flags must stay in step: this one makes putFolder append, the base's lets a drop
    // deliver more than its first name.
    multipleDirs_ = on;
    setMultipleNames(on);
}

void TDirectoryEdit::putFolder(const QString& folder)
{
    if (!text().isEmpty() && multipleDirs_)
        setText(text() + u';' + folder);
    else
        setText(folder);
}

void TDirectoryEdit::RunButtonAction()
{
    TFileDirEdit::RunButtonAction();
    QString name = text();
    bool action = true;
    BeforeDialog(name, action);
    if (!action)
        return;
    if (name.isEmpty())
        name = initialDir_.isEmpty() ? rootFolder : initialDir_;
    // Catches a missing initialDir_ as well as a bad text. A list such as "/a;/b" is tested as one
    // name, so it normally opens at the root.
    if (!FolderExists(name.toStdString()))
        name = rootFolder;
    if (dialogKind_ == dkWin32)
        action = BrowseForFolder(name, dialogText_);
    else
        action = SelectDirectory(name, dialogOptions_.testFlag(sdAllowCreate));
    // The focus returns before AfterDialog, so a handler can still move it elsewhere. AfterDialog
    // also runs after a cancel, and its action decides whether the text changes.
    focusAfterDialog();
    AfterDialog(name, action);
    if (!action)
        return;
    // Removed first so that, with multipleDirs_, the choice takes the place of the selection; if
    // all was selected, the text is empty and no ";" is added.
    if (hasSelectedText())
        del();
    putFolder(name);
    // Remembered for the next time the button is used with an empty text. A name that is no
    // folder, perhaps set by a handler, is not kept.
    if (!name.isEmpty() && FolderExists(name.toStdString()))
        initialDir_ = name;
}

void TDirectoryEdit::TakeDroppedName(const QString& name)
{
    const QFileInfo info(name);
    putFolder(info.isFile() ? info.absolutePath() : name);
}

QString TDirectoryEdit::convertNames(std::string (*convert)(const std::string&))
{
    if (!multipleDirs_)
        return QString::fromStdString(convert(text().toStdString()));
    const std::string all = text().toStdString();
    std::string result;
    // The position counts characters from 1, matching utf8Length. The loop ends because NextWord
    // moves it forward.
    int pos = 1;
    while (pos <= static_cast<int>(platform::utf8Length(all))) {
        const std::string part = convert(platform::NextWord(all, pos, ";"));
        if (!result.empty() && !part.empty())
            result += ';';
        result += part;
    }
    return QString::fromStdString(result);
}

QString TDirectoryEdit::LongNames()
{
    return convertNames(&LongPathOf);
}

QString TDirectoryEdit::ShortNames()
{
    return convertNames(&ShortPathOf);
}

} // namespace vendrok::controls
