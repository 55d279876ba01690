#pragma once

#include "scale/commands/write_mode.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::app {

// What Enter (or Ctrl+Enter), Insert and Delete do on a row of the goods and
// messages tables. The table window has set the picked record's ID (a short
// decimal text) before it calls; opening an editor goes through the callback,
// so the table windows need not know the editors.
namespace record_hooks {

using OpenEditor = std::function<void(std::int32_t number)>;

// The record number of a table row's ID; 0 when the ID is not a number.
std::int32_t recordNumber(const QString& resultId);

// Enter: the editor on the row's record (nothing on a row without a number).
void GoodsRowEdit(const QString& resultId, const OpenEditor& openGoodsEditor);
void MessageRowEdit(const QString& resultId, const OpenEditor& openMessageEditor);

// Insert: the editor on the number after the row's. An empty goods table
// starts at PLU 1; a message row without a number starts at message 1.
void GoodsRowInsert(const scale::ScaleContext& ctx, const QString& resultId,
                    const OpenEditor& openGoodsEditor);
void MessageRowInsert(const QString& resultId, const OpenEditor& openMessageEditor);

// Delete: removes the row's record on the scale and in memory (by the write
// mode), after asking when askFirst (the option "Выдавать запрос перед
// удалением позиции в таблице "). A message on a scale other than the
// CL5000, which cannot delete one, is written back empty instead.
void GoodsRowDelete(scale::ScaleContext& ctx, scale::WriteMode mode, const QString& resultId, bool askFirst);
void MessageRowDelete(scale::ScaleContext& ctx, scale::WriteMode mode, const QString& resultId,
                      bool askFirst);

} // namespace record_hooks

} // namespace vendrok::app
