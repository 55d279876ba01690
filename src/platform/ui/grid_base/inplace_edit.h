#pragma once

#include "platform/ui/grid_base/open_composition.h"
#include "platform/ui/mask_edit.h"

namespace vendrok::ui {

class CustomGrid;

// The editor a grid shows over its current cell. It lives on the grid's
// viewport; the grid places it (setGeometry) and asks it to reload
// (updateContents), which takes the cell's text, mask and length limit from
// the grid. Before the first key that changes the text it asks the grid
// whether the text may change (canEditModify). What the user types goes back to
// the grid (setEditText) as it is typed; keys that move between cells or
// leave the editor (Up, Down, Page Up/Down, Tab, Enter, Esc, and Left/Right
// at the ends of the text) go to the grid. Text an input method composes
// asks the same when it starts or is committed; a composition still open
// when the focus leaves is committed into the text first.
class InplaceEdit : public MaskEdit {
    Q_OBJECT
public:
    explicit InplaceEdit(CustomGrid* grid);

    CustomGrid& grid() const { return *grid_; }
    virtual void updateContents();

protected:
    // The editor's size or place changed: lay out what it holds.
    virtual void boundsChanged() {}
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    // On a grid that tabs between cells, Tab is a key for the grid rather
    // than a move of the focus.
    bool focusNextPrevChild(bool next) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool passesToGrid(const QKeyEvent* e) const;

    CustomGrid* grid_;
    bool loading_ = false;
    OpenComposition composition_;
};

} // namespace vendrok::ui
