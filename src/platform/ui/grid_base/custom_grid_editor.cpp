#include "platform/ui/grid_base/custom_grid.h"

#include "platform/ui/grid_base/inplace_edit.h"

namespace vendrok::ui {

// ---- in-place editor ----

InplaceEdit* CustomGrid::createEditor()
{
    return new InplaceEdit(this);
}

bool CustomGrid::canEditShow() const
{
    return (options_ & GridOption::Editing) && !(options_ & GridOption::RowSelect) &&
           current_.col >= fixedCols_ && current_.row >= fixedRows_ && current_.col < colCount() &&
           current_.row < rowCount_;
}

bool CustomGrid::editorVisible() const
{
    return editor_ && editor_->isVisible();
}

void CustomGrid::showEditor()
{
    if (!canEditShow()) {
        hideEditor();
        return;
    }
    if (!editor_)
        editor_ = createEditor();
    updateEditor();
    const QRect r = cellRect(current_.col, current_.row);
    if (r.isEmpty()) {
        hideEditor();
        return;
    }
    editor_->show();
    if (hasFocus())
        editor_->setFocus();
}

void CustomGrid::hideEditor()
{
    if (!editorVisible())
        return;
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus)
        setFocus();
}

void CustomGrid::updateEditor()
{
    if (!editor_)
        return;
    const QRect r = cellRect(current_.col, current_.row);
    if (r.isEmpty()) {
        editor_->hide();
        return;
    }
    editor_->setGeometry(r);
    editor_->updateContents();
}

QString CustomGrid::getEditText(int, int) const
{
    return {};
}

void CustomGrid::setEditText(int, int, const QString&) {}

QString CustomGrid::getEditMask(int, int) const
{
    return {};
}

bool CustomGrid::canEditAcceptKey(QChar key) const
{
    return key.isPrint();
}

} // namespace vendrok::ui
