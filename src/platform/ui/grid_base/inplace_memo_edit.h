#pragma once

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

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    // On a grid that tabs between cells, Tab is a key for the grid; else it
    // moves the focus on, as in the single-line editor.
    bool focusNextPrevChild(bool next) override;

private:
    bool passesToGrid(const QKeyEvent* e) const;
    bool wholeTextSelected() const;
    // Room left for `adding` characters in place of the selection.
    bool fits(qsizetype adding) const;

    CustomGrid* grid_;
    int maxLength_ = 0;
    bool loading_ = false;
};

} // namespace vendrok::ui
