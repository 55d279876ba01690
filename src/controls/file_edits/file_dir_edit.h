#pragma once

#include "controls/edits/custom_combo_edit.h"

namespace vendrok::controls {

// The base of the edits that hold file-system names: its button opens a
// folder or file dialog (each concrete edit its own) and files dropped from
// the desktop's file manager put their names into the text. Names come back
// in long and short form (here the same: file systems keep one name each).
class TFileDirEdit : public TCustomComboEdit {
    Q_OBJECT
    Q_PROPERTY(bool AcceptFiles READ AcceptFiles WRITE setAcceptFiles)

public:
    explicit TFileDirEdit(QWidget* parent = nullptr);

    // Whether files dropped on the edit are taken.
    bool AcceptFiles() const { return acceptFiles_; }
    void setAcceptFiles(bool on);

    virtual QString LongNames() = 0;
    virtual QString ShortNames() = 0;

signals:
    void OnDropFiles();
    // Before and after the dialog: the name it starts with (or chose) and
    // whether to go on; a handler may change both. Connect directly: the
    // arguments are passed by reference.
    void OnBeforeDialog(QString& name, bool& action);
    void OnAfterDialog(QString& name, bool& action);

protected:
    QImage DefaultGlyphBitmap() const override;

    virtual void TakeDroppedName(const QString& name) = 0;
    virtual void ClearNameList() {}
    virtual void BeforeDialog(QString& name, bool& action);
    virtual void AfterDialog(QString& name, bool& action);

    // Whether a drop brings every name or only the first.
    bool multipleNames() const { return multipleNames_; }
    void setMultipleNames(bool on) { multipleNames_ = on; }

    // The edit takes the focus back after a dialog.
    void focusAfterDialog();

    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool acceptFiles_ = false;
    bool multipleNames_ = false;
};

} // namespace vendrok::controls
