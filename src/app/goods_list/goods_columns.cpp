/*
 * Decides which columns the goods and messages tables have, and declares them on a table window.
 * The goods columns come from one ordered table whose entries each carry a condition; goodsColumns
 * keeps those that hold for the given model and mode, and declareColumns hands the result to the
 * window. The three has... functions are public so that whoever fills the rows can apply the same
 * conditions as the columns.
 */
#include "app/goods_list/goods_columns.h"

namespace vendrok::app {

namespace {

using platform::Alignment;
using K = SearchFieldKind;

// When a goods column is present.
enum class When { Always, ServerMode, GoodsType, WithMessages, WithoutMessages, Logos, SalesTotals };

struct GoodsColumn {
    When when;
    ColumnDeclaration column;
};

// The order here is the order of the columns. MESSAGE stands twice under opposite conditions, so
// exactly one of the two is present: the text or the number. Amounts are integers with the point
// added by the format: a PRICE of 12345 shows as 123.45, a TARE of 250 as 0.250.
const GoodsColumn kGoodsColumns[] = {
    {When::Always, {"PLU", 6, K::Integer, Alignment::Right, "PLU", ""}},
    {When::ServerMode, {"SS_DATE", 14, K::Text, Alignment::Right, "посл. изменения", ""}},
    {When::ServerMode, {"SS_UPLOAD", 1, K::Boolean, Alignment::Center, "изменен", ""}},
    {When::Always, {"CODE", 6, K::Integer, Alignment::Right, "Код", ""}},
    {When::Always, {"GrCODE", 6, K::Integer, Alignment::Right, "Груп па", ""}},
    {When::GoodsType, {"TYPEG", 12, K::Text, Alignment::Center, "Тип", ""}},
    {When::Always, {"DESCR", 56, K::Text, Alignment::Left, "Наименование", ""}},
    {When::WithMessages, {"MESSAGE", 300, K::Text, Alignment::Left, "Текст Сообщения", ""}},
    {When::WithoutMessages, {"MESSAGE", 3, K::Integer, Alignment::Right, "Сооб щение", "###"}},
    {When::Always, {"LIFE", 12, K::Text, Alignment::Right, "Срок год-ти", ""}},
    {When::Always, {"PRICE", 15, K::Integer, Alignment::Right, "Цена", kHundredthsFormat}},
    {When::Always, {"TARE", 15, K::Integer, Alignment::Right, "Тара", kThousandthsFormat}},
    {When::Logos, {"Logo1", 1, K::Boolean, Alignment::Center, "РТест", ""}},
    {When::Logos, {"Logo2", 1, K::Boolean, Alignment::Center, "Лого тип", ""}},
    {When::Logos, {"LabelLogo", 4, K::Text, Alignment::Right, "Строка лого типа", ""}},
    {When::SalesTotals,
     {"COUNT", 1, K::Integer, Alignment::Right, "Кол продаж, только чтение", "### ### ###"}},
    {When::SalesTotals,
     {"WEIGHT", 1, K::Integer, Alignment::Right, "Вес продаж, только чтение", kThousandthsFormat}},
    {When::SalesTotals,
     {"SUMMA", 1, K::Integer, Alignment::Right, "Сумма продаж, только чтение", kHundredthsFormat}},
    {When::SalesTotals, {"TDATE", 14, K::Text, Alignment::Right, "Итоги продаж с даты, только чтение", ""}},
};

// The switch has no default, so a compiler can warn when a new condition lacks a case. Until it
// has one, its columns fall through to false and stay out.
bool present(When when, const GoodsTableKind& kind)
{
    switch (when) {
    case When::Always:
        return true;
    case When::ServerMode:
        return kind.serverMode;
    case When::GoodsType:
        return hasGoodsType(kind.model);
    case When::WithMessages:
        return kind.withMessages;
    case When::WithoutMessages:
        return !kind.withMessages;
    case When::Logos:
        return hasLogos(kind.model);
    case When::SalesTotals:
        return hasSalesTotals(kind);
    }
    return false;
}

} // namespace

bool hasGoodsType(scale::ScaleModel model)
{
    return scale::isClModel(model);
}

bool hasLogos(scale::ScaleModel model)
{
    return model != scale::ScaleModel::LP15;
}

// LP15 loses seven columns in all: these four totals and the three logo ones. For other models
// that have totals, turning on message texts takes them away.
bool hasSalesTotals(const GoodsTableKind& kind)
{
    return kind.model != scale::ScaleModel::LP15 && kind.model != scale::ScaleModel::CL5000 &&
           !kind.withMessages;
}

// Copying an entry copies only its pointers, which is fine because they point to string literals
// that live as long as the program.
std::vector<ColumnDeclaration> goodsColumns(const GoodsTableKind& kind)
{
    std::vector<ColumnDeclaration> columns;
    for (const GoodsColumn& entry : kGoodsColumns)
        if (present(entry.when, kind))
            columns.push_back(entry.column);
    return columns;
}

std::vector<ColumnDeclaration> messageColumns(bool serverMode)
{
    std::vector<ColumnDeclaration> columns{{"CODE", 6, K::Integer, Alignment::Right, "№", ""}};
    if (serverMode) {
        columns.push_back({"SS_DATE", 14, K::Text, Alignment::Right, "посл. изменения", ""});
        columns.push_back({"SS_UPLOAD", 1, K::Boolean, Alignment::Center, "изменен", ""});
    }
    // Both tables name their text column DESCR, and the window builders locate and search by that
    // name, so it can't be renamed here alone.
    columns.push_back({"DESCR", 400, K::Text, Alignment::Left, "Наименование", ""});
    return columns;
}

void declareColumns(SearchTable& table, const std::vector<ColumnDeclaration>& columns)
{
    for (const ColumnDeclaration& c : columns)
        table.CS_SetField(c.field, c.size, c.kind, c.alignment, c.title, c.displayFormat);
}

} // namespace vendrok::app
