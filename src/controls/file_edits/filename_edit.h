#pragma once

#include "controls/file_edits/file_dir_edit.h"

#include <QStringList>

namespace vendrok::controls {

// A file-name field: the button opens an open or save dialog at the file in
// the text and the chosen name replaces the text (in double quotes when it
// holds a blank). The text may carry parameters after the file's name;
// FileName is the name alone.
class TFilenameEdit : public TFileDirEdit {
    Q_OBJECT
    Q_PROPERTY(TFileDialogKind DialogKind READ DialogKind WRITE setDialogKind)
    Q_PROPERTY(QString DefaultExt READ DefaultExt WRITE setDefaultExt)
    Q_PROPERTY(TFileEditStyle FileEditStyle READ FileEditStyle WRITE setFileEditStyle)
    Q_PROPERTY(QString FileName READ FileName WRITE setFileName STORED false)
    Q_PROPERTY(QString Filter READ Filter WRITE setFilter)
    Q_PROPERTY(int FilterIndex READ FilterIndex WRITE setFilterIndex)
    Q_PROPERTY(QString InitialDir READ InitialDir WRITE setInitialDir)
    Q_PROPERTY(QStringList HistoryList READ HistoryList WRITE setHistoryList)
    Q_PROPERTY(TOpenOptions DialogOptions READ DialogOptions WRITE setDialogOptions)
    Q_PROPERTY(QString DialogTitle READ DialogTitle WRITE setDialogTitle)

public:
    enum TFileDialogKind { dkOpen, dkSave, dkOpenPicture, dkSavePicture };
    Q_ENUM(TFileDialogKind)
    enum TFileEditStyle { fsEdit, fsComboBox };
    Q_ENUM(TFileEditStyle)
    enum TOpenOption {
        ofReadOnly = 0x1,
        ofOverwritePrompt = 0x2,
        ofHideReadOnly = 0x4,
        ofNoChangeDir = 0x8,
        ofShowHelp = 0x10,
        ofNoValidate = 0x20,
        ofAllowMultiSelect = 0x40,
        ofExtensionDifferent = 0x80,
        ofPathMustExist = 0x100,
        ofFileMustExist = 0x200,
        ofCreatePrompt = 0x400,
        ofShareAware = 0x800,
        ofNoReadOnlyReturn = 0x1000,
        ofNoTestFileCreate = 0x2000,
        ofNoNetworkButton = 0x4000,
        ofNoLongNames = 0x8000,
        ofOldStyleDialog = 0x10000,
        ofNoDereferenceLinks = 0x20000,
        ofEnableIncludeNotify = 0x40000,
        ofEnableSizing = 0x80000,
    };
    Q_DECLARE_FLAGS(TOpenOptions, TOpenOption)
    Q_FLAG(TOpenOptions)

    static const QString defaultFilter;
    static const QString defaultTitle;

    explicit TFilenameEdit(QWidget* parent = nullptr);

    TFileDialogKind DialogKind() const { return kind_; }
    void setDialogKind(TFileDialogKind kind) { kind_ = kind; }
    QString DefaultExt() const { return defaultExt_; }
    void setDefaultExt(const QString& ext) { defaultExt_ = ext; }
    TFileEditStyle FileEditStyle() const { return fileEditStyle_; }
    void setFileEditStyle(TFileEditStyle style) { fileEditStyle_ = style; }
    // The file's name: the text when a file of that name exists, else the
    // text's first word (without the parameters after it).
    QString FileName() const;
    // A name that is not valid raises EComboEditError and leaves the text.
    void setFileName(const QString& name);
    // "description|patterns|description|patterns...".
    QString Filter() const { return filter_; }
    void setFilter(const QString& filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; }
    void setFilterIndex(int index) { filterIndex_ = index; }
    QString InitialDir() const { return initialDir_; }
    void setInitialDir(const QString& dir) { initialDir_ = dir; }
    QStringList HistoryList() const { return historyList_; }
    void setHistoryList(const QStringList& list) { historyList_ = list; }
    TOpenOptions DialogOptions() const { return options_; }
    void setDialogOptions(TOpenOptions options);
    QString DialogTitle() const { return title_; }
    void setDialogTitle(const QString& title) { title_ = title; }

    // The names dropped or chosen together (with ofAllowMultiSelect).
    QStringList Files() const { return files_; }

    QString LongNames() override;
    QString ShortNames() override;

protected:
    void RunButtonAction() override;
    void TakeDroppedName(const QString& name) override;
    void ClearNameList() override { files_.clear(); }

private:
    // The file dialog of the kind, run at `name`; on true `name` holds the
    // choice.
    bool runDialog(QString& name);

    TFileDialogKind kind_ = dkOpen;
    QString defaultExt_;
    TFileEditStyle fileEditStyle_ = fsEdit;
    QString filter_ = defaultFilter;
    int filterIndex_ = 1;
    QString initialDir_;
    QStringList historyList_;
    TOpenOptions options_ = ofHideReadOnly;
    QString title_ = defaultTitle;
    QStringList files_;
};

// A name that contains a blank and does not begin with a double quote, in
// double quotes; any other as it is.
QString QuoteIfSpaced(const QString& name);

// The Qt name filters of a filter text ("Все файлы (*.*)|*.*" gives
// "Все файлы (*)": "*.*" means every file).
QStringList qtNameFilters(const QString& filter);

} // namespace vendrok::controls

Q_DECLARE_OPERATORS_FOR_FLAGS(vendrok::controls::TFilenameEdit::TOpenOptions)
