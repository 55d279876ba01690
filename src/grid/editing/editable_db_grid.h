#pragma once

#include "grid/core/db_grid_ex.h"
#include "grid/edit_buttons/edit_buttons_ex.h"
#include "grid/edit_buttons/spec_row.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace vendrok::grid {

class TDBGridInplaceEdit;

// What the in-place editor asks of a column beyond the column model: how
// its drop-down opens, its extra buttons and the editing events.
struct TColumnEditingEx {
    bool AutoDropDown = false;
    bool DblClickNextVal = false;
    bool DropDownSizing = true;
    bool DropDownShowTitles = false;
    TEditButtonsEx EditButtons;
    // The fixed first row of the lookup list ("no value" and the like).
    TSpecRowEx DropDownSpecRow;
    // A press of the built-in button; `handled` stops the default action.
    std::function<void(TColumnEx&, bool topButton, bool& autoRepeat, bool& handled)> OnEditButtonDown;
    std::function<void(TColumnEx&, bool& handled)> OnEditButtonClick;
    // Typed text that no line of the list starts with. When set, the text is
    // taken as typed; otherwise the keystroke is refused.
    std::function<void(TColumnEx&, const QString& newText, bool& recheckInList)> OnNotInList;
    // Steps the cell's value (up-down buttons, double click); without one the
    // number in the editor's text is stepped.
    std::function<void(TColumnEx&, double step)> StepFieldValue;
};

// A data grid whose cells are edited with the full in-place editor: button
// strip, pick list, calendar, type-ahead and stepping.
class TEditableDBGridEx : public TCustomDBGridEx {
    Q_OBJECT
public:
    explicit TEditableDBGridEx(QWidget* parent = nullptr);
    ~TEditableDBGridEx() override;

    // The editing settings of a column, made on first use.
    TColumnEditingEx& Editing(TColumnEx& column);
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

protected:
    ui::InplaceEdit* createEditor() override;

private:
    std::map<const TColumnEx*, std::unique_ptr<TColumnEditingEx>> editing_;
};

} // namespace vendrok::grid
