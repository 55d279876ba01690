/*
 * Runs a modal folder dialog and keeps its result. Execute sets the dialog up from the stored
 * properties, follows the selection while it is open, and writes the folder back only after
 * acceptance. BrowseForFolder wraps one such run for callers that need no signals.
 */
#include "controls/file_edits/browse_folder_dlg.h"

#include "controls/common/window_utils.h"
#include "controls/file_edits/file_util.h"
#include "platform/ui/application_help.h"
#include "platform/ui/control_error.h"
#include "platform/ui/error_reporter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

namespace vendrok::controls {

TBrowseFolderDlg::TBrowseFolderDlg(QObject* parent) : QObject(parent) {}

bool TBrowseFolderDlg::Execute()
{
    if (browseKind_ == bfComputers)
        throw ui::ControlError("Browsing for computers is not available");
    // Qt's own dialog, the same on every desktop.
    QFileDialog dialog(QApplication::activeWindow(), dialogText_);
    dialog.setObjectName(QStringLiteral("BrowseFolderDialog"));
    // addHelpButton depends on this option: it searches for a QDialogButtonBox child, which a
    // native dialog would not offer.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!desktopRoot_)
        dialog.setDirectory(QStringLiteral("/"));
    // This comes after the root setting so that an existing folder wins over it: with desktopRoot_
    // false, an existing "/home" opens there, a missing folder opens at "/".
    if (FolderExists(folderName_.toStdString()))
        dialog.setDirectory(folderName_);
    // Set before the signal is connected, so selectionName() already has a value when nothing has
    // been selected yet.
    selectionName_ = dialog.directory().absolutePath();
    connect(&dialog, &QFileDialog::currentChanged, this, [this](const QString& path) {
        selectionName_ = FolderExists(path.toStdString()) ? path : QString();
        ui::guarded([this] { emit OnSelChanged(); });
    });
    if (helpContext_ != 0)
        addHelpButton(dialog);
    if (position_ == dpScreenCenter) {
        dialog.adjustSize();
        CenterWindowOnScreen(&dialog);
    }
    // The zero timer fires once exec() runs its event loop, so handlers of OnInitialized find the
    // dialog running. With the dialog as context, the call is dropped if the dialog is gone.
    QTimer::singleShot(0, &dialog, [this] { ui::guarded([this] { emit OnInitialized(); }); });
    // Cancelling leaves folderName_ as it was, while selectionName_ keeps the last selection.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().front();
    folderName_ = QString::fromStdString(RemoveTrailingBackslash(chosen.toStdString()));
    selectionName_ = folderName_;
    return true;
}

// The Help button stands with the dialog's own buttons: Qt's dialog has
// no free place at their side. It opens the program's help of the
// dialog's help context.
void TBrowseFolderDlg::addHelpButton(QFileDialog& dialog)
{
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!buttons)
        return;
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("HelpButton"));
    // Keeps Help from becoming the button that Enter presses.
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [this] {
        // The context is read at the click, not when the button is made, so a handler may change
        // it or set it to 0 while the dialog is open.
        if (helpContext_ != 0)
            ui::guarded([this] { ui::ApplicationHelp::HelpContext(helpContext_); });
    });
}

bool BrowseForFolder(QString& folder, const QString& caption, int helpContext)
{
    TBrowseFolderDlg browser;
    browser.setDialogText(caption);
    browser.setFolderName(folder);
    browser.setHelpContext(helpContext);
    if (!browser.Execute())
        return false;
    folder = browser.FolderName();
    return true;
}

} // namespace vendrok::controls
