#pragma once

#include "platform/ui/grid_base/open_composition.h"

#include <QPlainTextEdit>

namespace vendrok::ui {

class CustomGrid;

// The editor a grid shows over a cell whose text wraps onto several lines.
// It keeps the single-line editor's contract with the grid: it loads the
// cell's text and length limit (updateContents), sends every change back
// (setEditText), asks before the first change (canEditModify) and passes the
// keys that leave the cell to the grid. Up and Down move between the lines
// of the text; on a grid that always shows its editor they leave the cell
// from the first line (Up), the last line (Down), or with the whole text
// selected. Enter leaves the cell; Ctrl+Enter starts a new line.
class InplaceMemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit InplaceMemoEdit(CustomGrid* grid);

    CustomGrid& grid() const { return *grid_; }
    virtual void updateContents();
    int maxTextLength() const { return maxLength_; }
    // Whether the editor holds the cell text given, as loading it would.
    bool holdsText(const QString& cellText) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    // On a grid that tabs between cells, Tab is a key for the grid; else it
    // moves the focus on, as in the single-line editor.
    bool focusNextPrevChild(bool next) override;
    // Composed text asks the grid as typed keys do and keeps to the length
    // limit; a composition still open when the focus leaves goes in first.
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool passesToGrid(const QKeyEvent* e) const;
    bool wholeTextSelected() const;
    // Characters that fit in place of the selection.
    qsizetype room() const;
    bool fits(qsizetype adding) const;

    CustomGrid* grid_;
    int maxLength_ = 0;
    bool loading_ = false;
    OpenComposition composition_;
};

} // namespace vendrok::ui
