#pragma once

#include "controls/file_edits/file_dir_edit.h"

namespace vendrok::controls {

// A folder field: the button opens a folder dialog at the folder in the text
// (at InitialDir when the text is empty, at the root when it names no
// folder) and the chosen folder replaces the text, or with MultipleDirs is
// appended after ";". A dropped file brings its folder, a dropped folder
// itself.
class TDirectoryEdit : public TFileDirEdit {
    Q_OBJECT
    Q_PROPERTY(TSelectDirOpts DialogOptions READ DialogOptions WRITE setDialogOptions)
    Q_PROPERTY(QString InitialDir READ InitialDir WRITE setInitialDir)
    Q_PROPERTY(QString DialogText READ DialogText WRITE setDialogText)
    Q_PROPERTY(TDirDialogKind DialogKind READ DialogKind WRITE setDialogKind)
    Q_PROPERTY(bool MultipleDirs READ MultipleDirs WRITE setMultipleDirs)

public:
    // dkWin32: the folder browser with DialogText above its tree; dkClassLib:
    // the plain folder dialog with DialogOptions.
    enum TDirDialogKind { dkClassLib, dkWin32 };
    Q_ENUM(TDirDialogKind)
    enum TSelectDirOpt { sdAllowCreate = 0x1, sdPerformCreate = 0x2, sdPrompt = 0x4 };
    Q_DECLARE_FLAGS(TSelectDirOpts, TSelectDirOpt)
    Q_FLAG(TSelectDirOpts)

    explicit TDirectoryEdit(QWidget* parent = nullptr);

    TSelectDirOpts DialogOptions() const { return dialogOptions_; }
    void setDialogOptions(TSelectDirOpts options) { dialogOptions_ = options; }
    QString InitialDir() const { return initialDir_; }
    void setInitialDir(const QString& dir) { initialDir_ = dir; }
    QString DialogText() const { return dialogText_; }
    void setDialogText(const QString& text) { dialogText_ = text; }
    TDirDialogKind DialogKind() const { return dialogKind_; }
    void setDialogKind(TDirDialogKind kind) { dialogKind_ = kind; }
    bool MultipleDirs() const { return multipleDirs_; }
    void setMultipleDirs(bool on);

    // The folders of the text with each part rebuilt from the names the file
    // system has for it (a part that does not exist comes back empty).
    QString LongNames() override;
    QString ShortNames() override;

protected:
    void RunButtonAction() override;
    void TakeDroppedName(const QString& name) override;

private:
    QString convertNames(std::string (*convert)(const std::string&));
    // The text with a folder put in: replacing it, or appended after ";".
    void putFolder(const QString& folder);

    TSelectDirOpts dialogOptions_;
    QString initialDir_;
    QString dialogText_;
    TDirDialogKind dialogKind_ = dkClassLib;
    bool multipleDirs_ = false;
};

} // namespace vendrok::controls

Q_DECLARE_OPERATORS_FOR_FLAGS(vendrok::controls::TDirectoryEdit::TSelectDirOpts)
