#include "grid/editing/editable_db_grid.h"

#include "grid/editing/dbgrid_inplace_edit.h"

namespace vendrok::grid {

TEditableDBGridEx::TEditableDBGridEx(QWidget* parent) : TCustomDBGridEx(parent) {}

TEditableDBGridEx::~TEditableDBGridEx() = default;

TColumnEditingEx& TEditableDBGridEx::Editing(TColumnEx& column)
{
    auto& slot = editing_[&column];
    if (!slot) {
        slot = std::make_unique<TColumnEditingEx>();
    }
    return *slot;
}

TColumnEx* TEditableDBGridEx::SelectedColumn() const
{
    const int index = SelectedIndex();
    const TColumnsExList& columns = VisibleColumns();
    if (index < 0 || index >= static_cast<int>(columns.size())) {
        return nullptr;
    }
    return columns[static_cast<std::size_t>(index)];
}

TDBGridInplaceEdit* TEditableDBGridEx::Editor() const
{
    return static_cast<TDBGridInplaceEdit*>(inplaceEditor());
}

ui::InplaceEdit* TEditableDBGridEx::createEditor()
{
    return new TDBGridInplaceEdit(this);
}

} // namespace vendrok::grid
