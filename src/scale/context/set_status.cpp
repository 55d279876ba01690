/*
 * Turns a change in the record store into the status line and table window calls for the set
 * concerned. The notice's kind picks goods or messages, the text is built from the set as it
 * stands at that moment, and the row change decides which table call follows. An empty set gets a
 * fixed hint instead of counts.
 */
#include "scale/context/set_status.h"

#include "platform/text_utils.h"
#include "scale/context/scale_context.h"
#include "scale/context/status_presentation.h"
#include "scale/context/table_windows.h"
#include "scale/store/record_store.h"

namespace vendrok::scale {

namespace {

constexpr std::string_view kNoGoods = "Товаров: нет данных, сделайте загрузку из файла или из весов";
constexpr std::string_view kNoMessages = "Сообщений: нет данных, сделайте загрузку из файла или из весов";

// " %s: записей: %s, пустых: %s<gap>PLU: %s..%s"
template <class Set> std::string countsText(std::string_view title, const Set& set, std::string_view gap)
{
    // With Loaded 3, Empty 1, R1 10, R2 25 and the goods title this gives " Товары : записей: 3,
    // пустых: 1 PLU: 10..25". The range is labelled PLU for messages too.
    std::string text = " ";
    text += title;
    text += ": записей: " + std::to_string(set.Loaded) + ", пустых: " + std::to_string(set.Empty);
    text += gap;
    text += "PLU: " + std::to_string(set.R1) + ".." + std::to_string(set.R2);
    return text;
}

} // namespace

std::string goodsStatusText(const T_CAS_Array_Goods& set, const std::string& scaleFolder)
{
    if (set.empty())
        return std::string(kNoGoods);
    std::string text = countsText("Товары ", set, " ");
    // Trimming serves only the test: a folder of blanks adds nothing, while any other is appended
    // exactly as stored.
    if (!platform::trimView(scaleFolder).empty())
        text += "; Весы: " + scaleFolder;
    return text;
}

std::string messagesStatusText(const T_CAS_Array_Mess& set)
{
    return set.empty() ? std::string(kNoMessages) : countsText("Сообщения ", set, "  ");
}

void SetStatusNotices::recordsChanged(const RecordStore& store, const RecordChange& change)
{
    if (change.kind == RecordKind::Goods) {
        const auto& set = store.goods();
        ctx_.status.setGoodsStatusLine(goodsStatusText(set, ctx_.ScaleFolder), set.empty());
        // A row change that is neither Removed nor Changed updates the status line alone and
        // leaves the table window as it is.
        if (change.rows == RowChange::Removed)
            ctx_.tables.goodsRowRemoved(change.number);
        else if (change.rows == RowChange::Changed)
            ctx_.tables.goodsRowsChanged(change.number);
        return;
    }
    const auto& set = store.messages();
    ctx_.status.setMessagesStatusLine(messagesStatusText(set), set.empty());
    if (change.rows == RowChange::Removed)
        ctx_.tables.messageRowRemoved(change.number);
    else if (change.rows == RowChange::Changed)
        ctx_.tables.messageRowsChanged(change.number);
}

} // namespace vendrok::scale
