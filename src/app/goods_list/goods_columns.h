#pragma once

#include "app/table_window/search_table.h"
#include "scale/commands/write_mode.h"
#include "scale/models/scale_model.h"

#include <vector>

namespace vendrok::app {

// One column an owner declares on a table window.
struct ColumnDeclaration {
    const char* field;
    int size;
    SearchFieldKind kind;
    platform::Alignment alignment;
    const char* title;
    const char* displayFormat;

    friend bool operator==(const ColumnDeclaration&, const ColumnDeclaration&) = default;
};

// What decides the goods table's columns.
struct GoodsTableKind {
    scale::ScaleModel model = scale::ScaleModel::LP16;
    bool serverMode = false;   // the scale-server option is on
    bool withMessages = false; // the goods table with message texts
    // How that table reads each message: the operator's write mode.
    scale::WriteMode messagesRead = scale::WriteMode::ScaleAndMemory;
};

// The price picture: digits grouped by blanks, a literal point before the
// last two (price, sum) or three (tare, weight) digits of the integer.
inline constexpr const char* kHundredthsFormat = "### ### ##0\".\"00";
inline constexpr const char* kThousandthsFormat = "### ### ##0\".\"000";

// The goods table's columns in order, by model and mode.
std::vector<ColumnDeclaration> goodsColumns(const GoodsTableKind& kind);
// The messages table's columns.
std::vector<ColumnDeclaration> messageColumns(bool serverMode);

void declareColumns(SearchTable& table, const std::vector<ColumnDeclaration>& columns);

// Which optional parts a goods row has for this kind of table.
bool hasGoodsType(scale::ScaleModel model);
bool hasLogos(scale::ScaleModel model);
bool hasSalesTotals(const GoodsTableKind& kind);

} // namespace vendrok::app
