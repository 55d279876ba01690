#pragma once

#include <QObject>
#include <QString>

class QFileDialog;

namespace vendrok::controls {

// The folder browser: a modal dialog that lets the user pick a folder,
// starting at FolderName when that folder exists.
class TBrowseFolderDlg : public QObject {
    Q_OBJECT
    Q_PROPERTY(TBrowseKind BrowseKind READ BrowseKind WRITE setBrowseKind)
    Q_PROPERTY(bool DesktopRoot READ DesktopRoot WRITE setDesktopRoot)
    Q_PROPERTY(QString DialogText READ DialogText WRITE setDialogText)
    Q_PROPERTY(QString FolderName READ FolderName WRITE setFolderName)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE setHelpContext)
    Q_PROPERTY(TDialogPosition Position READ Position WRITE setPosition)

public:
    enum TBrowseKind { bfFolders, bfComputers };
    Q_ENUM(TBrowseKind)
    enum TDialogPosition { dpDefault, dpScreenCenter };
    Q_ENUM(TDialogPosition)

    explicit TBrowseFolderDlg(QObject* parent = nullptr);

    TBrowseKind BrowseKind() const { return browseKind_; }
    void setBrowseKind(TBrowseKind kind) { browseKind_ = kind; }
    bool DesktopRoot() const { return desktopRoot_; }
    void setDesktopRoot(bool on) { desktopRoot_ = on; }
    QString DialogText() const { return dialogText_; }
    void setDialogText(const QString& text) { dialogText_ = text; }
    QString FolderName() const { return folderName_; }
    void setFolderName(const QString& folder) { folderName_ = folder; }
    // Non-zero: the dialog has a Help button that opens this context's help.
    int HelpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }
    TDialogPosition Position() const { return position_; }
    void setPosition(TDialogPosition position) { position_ = position; }

    // The folder currently selected while the dialog is open.
    QString selectionName() const { return selectionName_; }

    // True when a folder was chosen; FolderName then holds it. Browsing for
    // computers of the network is refused with a ControlError: there is no
    // network neighbourhood to browse here.
    bool Execute();

signals:
    void OnInitialized();
    void OnSelChanged();

private:
    void addHelpButton(QFileDialog& dialog);

    TBrowseKind browseKind_ = bfFolders;
    bool desktopRoot_ = true;
    QString dialogText_;
    QString folderName_;
    int helpContext_ = 0;
    TDialogPosition position_ = dpScreenCenter;
    QString selectionName_;
};

// The folder browser started at `folder`, with `caption` above the tree; on
// true `folder` holds the choice.
bool BrowseForFolder(QString& folder, const QString& caption, int helpContext = 0);

} // namespace vendrok::controls
