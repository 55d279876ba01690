#pragma once

#include "grid/core/db_grid_ex.h"

#include <QString>

#include <functional>

namespace vendrok::grid {

class TDBGridInplaceEdit;

// A data grid whose cells are edited with the full in-place editor: button
// strip, pick list, calendar, type-ahead and stepping.
class TEditableDBGridEx : public TCustomDBGridEx {
    Q_OBJECT
public:
    explicit TEditableDBGridEx(QWidget* parent = nullptr);
    ~TEditableDBGridEx() override;

    TColumnEx* SelectedColumn() const;
    TDBGridInplaceEdit* Editor() const;

    // The grid's edit-button click (ellipsis and plain drop-down buttons).
    std::function<void()> OnEditButtonClick;

    // What the editor asks of the grid.
    QString CellEditText() const { return QString::fromStdString(EditText()); }
    void SetCellEditText(const QString& text) { setEditText(col(), row(), text); }
    bool MayModifyCell() { return canEditModify(); }
    void PassKey(QKeyEvent* e) { editorKey(e); }
    bool canEditAcceptKeyPublic(QChar key) const { return canEditAcceptKey(key); }
    TColumnButtonStyleEx ShownButtonStyle(TColumnEx& column) const override;

protected:
    ui::InplaceEdit* createEditor() override;
    // A cell the column's cell parameters lock or unlock decides by the
    // editor's state rather than by the column and field alone.
    bool canEditAcceptKey(QChar key) const override;
    bool canEditModify() const override;
    // A plain cell of a word-wrapping column on rows of several text lines
    // is edited over several lines; cells with buttons or lists keep the
    // single-line editor that carries them.
    bool editorWrapsText() const override;
    bool editorListTakesWheel(QWheelEvent& event) override;
};

} // namespace vendrok::grid
