/*
 * Holds the goods and message sets and keeps them sorted, counted and reported to an observer. A
 * change goes through put or tell to finish, which sorts, recounts and notifies; inside a Batch it
 * is noted as pending, and the outermost batch's end finishes each changed set once. Code that
 * edits a set through goodsToChange or messagesToChange must call the matching settle routine
 * afterwards. While a GoodsReadInPlace lives, a goods change that could disturb its records first
 * sets them aside and goes on with a copy.
 */
#include "scale/store/record_store.h"

#include "scale/records/message_lines.h"
#include "scale/records/record_sort.h"

#include <algorithm>
#include <utility>

namespace vendrok::scale {

RecordStore::RecordStore(GoodsByName goodsByName) : goodsByName_(std::move(goodsByName)) {}

template <class Set, class Record>
void RecordStore::put(Set& set, Order& order, Pending& pending, RecordKind kind, const Record& record,
                      std::int32_t number, bool remove)
{
    const bool batched = batchDepth_ > 0;
    // Inside a batch a removal is only marked: the set closes up once, not
    // once per record.
    if (set.putByNumber(record, remove, batched) == Set::Change::None)
        return;
    // Even a replaced record may have a new name and so a new place; without this the next sort
    // would be skipped.
    order = Order::Unsorted;
    if (batched) {
        // The batch's end makes the last record put current, whatever came before.
        pending = {true, RowChange::Changed, number};
        return;
    }
    finish({kind, remove ? RowChange::Removed : RowChange::Changed, number});
}

void RecordStore::putGoods(const GoodsRecord& record)
{
    // With the reader at index 5, a put to the record at 5 or 3 is made in place; one at 9, or a
    // new PLU, sets the reader's records aside first.
    if (putReachesAhead(record.PLU))
        keepReaderRecords();
    put(goods_, goodsOrder_, goodsPending_, RecordKind::Goods, record, record.PLU, false);
}

void RecordStore::removeGoods(std::int32_t plu)
{
    // Done wherever the record stands, as a removal can shift the records after it.
    keepReaderRecords();
    // The number alone picks the record to remove; the other fields keep their defaults.
    GoodsRecord gone;
    gone.PLU = plu;
    put(goods_, goodsOrder_, goodsPending_, RecordKind::Goods, gone, plu, true);
}

void RecordStore::putMessage(const MessageRecord& message)
{
    put(messages_, messagesOrder_, messagesPending_, RecordKind::Messages, message, message.Number, false);
}

void RecordStore::removeMessage(std::int32_t number)
{
    MessageRecord gone;
    gone.Number = number;
    put(messages_, messagesOrder_, messagesPending_, RecordKind::Messages, gone, number, true);
}

void RecordStore::keepMessage(const MessageRecord& message, ScaleModel model)
{
    // The model decides what counts as empty, and an empty message removes the stored one with its
    // number.
    put(messages_, messagesOrder_, messagesPending_, RecordKind::Messages, message, message.Number,
        messageIsEmpty(message, model));
}

void RecordStore::clearGoods()
{
    // Must come before the clear: the reader keeps the old storage, and the copy is what gets
    // emptied.
    keepReaderRecords();
    goods_.clear();
    goodsOrder_ = Order::Unsorted;
    tell(goodsPending_, {RecordKind::Goods, RowChange::Changed, 0});
}

void RecordStore::clearMessages()
{
    messages_.clear();
    messagesOrder_ = Order::Unsorted;
    tell(messagesPending_, {RecordKind::Messages, RowChange::Changed, 0});
}

T_CAS_Array_Goods& RecordStore::goodsToChange()
{
    // The caller may change anything through the reference, so the reader's records are set aside
    // beforehand and the order counts as lost.
    keepReaderRecords();
    goodsOrder_ = Order::Unsorted;
    return goods_;
}

T_CAS_Array_Mess& RecordStore::messagesToChange()
{
    messagesOrder_ = Order::Unsorted;
    return messages_;
}

void RecordStore::settleGoods()
{
    // RowChange::None still sorts, recounts and notifies, but names no changed row.
    tell(goodsPending_, {RecordKind::Goods, RowChange::None, 0});
}

void RecordStore::settleMessages()
{
    tell(messagesPending_, {RecordKind::Messages, RowChange::None, 0});
}

void RecordStore::tell(Pending& pending, const RecordChange& change)
{
    if (batchDepth_ == 0) {
        finish(change);
        return;
    }
    // A row change already waiting keeps its row; the set is settled at the
    // batch's end either way.
    pending.due = true;
    if (change.rows != RowChange::None)
        pending = {true, change.rows, change.number};
}

void RecordStore::sortGoods()
{
    // Asked anew at each sort, so a changed choice takes effect at the next one. Without a
    // callback the order is by PLU.
    const Order wanted = goodsByName_ && goodsByName_() ? Order::ByName : Order::ByPLU;
    if (goodsOrder_ == wanted)
        return;
    // A sort moves the records: an in-place reader's are set aside first,
    // unless they are in PLU order already and stay where they are (its own
    // writes leave them so).
    if (readerHoldsGoods() &&
        (wanted == Order::ByName ||
         !std::ranges::is_sorted(goods_, {}, [](const GoodsRecord& r) { return r.PLU; })))
        keepReaderRecords();
    if (wanted == Order::ByName)
        SortGoodsByName(goods_);
    else
        SortGoodsByPLU(goods_);
    goodsOrder_ = wanted;
}

void RecordStore::sortMessages()
{
    if (messagesOrder_ == Order::ByNumber)
        return;
    SortMessages(messages_);
    messagesOrder_ = Order::ByNumber;
}

void RecordStore::finish(const RecordChange& change)
{
    // The observer is called last and so sees the set sorted and counted.
    if (change.kind == RecordKind::Goods) {
        sortGoods();
        goods_.recount();
    } else {
        sortMessages();
        messages_.recount();
    }
    if (observer_)
        observer_->recordsChanged(*this, change);
}

bool RecordStore::readerHoldsGoods() const
{
    // False also once the records are set aside, so further changes do not copy the goods again
    // for the same reader.
    return goodsReaders_ > 0 && !readerRecordsKept_;
}

bool RecordStore::putReachesAhead(std::int32_t plu) const
{
    if (!readerHoldsGoods())
        return false;
    const long at = goods_.firstByPLU(plu);
    // A missing PLU counts as ahead, because adding it makes the set grow and may move its
    // storage.
    return at < 0 || static_cast<std::size_t>(at) > readerAt_;
}

void RecordStore::keepReaderRecords()
{
    if (!readerHoldsGoods())
        return;
    readerRecordsKept_ = true;
    // A move keeps the records' storage where it is, under the reader; the
    // goods go on as a copy.
    keptForReaders_.push_back(std::make_unique<T_CAS_Array_Goods>(std::move(goods_)));
    // The copy is taken from the kept set, as goods_ itself has just been moved from.
    goods_ = *keptForReaders_.back();
}

RecordStore::GoodsReadInPlace::GoodsReadInPlace(RecordStore& store) : store_(store)
{
    // Only the newest reader reads the goods themselves.
    store_.keepReaderRecords();
    // Follows keepReaderRecords, which needs the older reader's count and flag as they were; the
    // lines below then reset the position and flag for this reader.
    ++store_.goodsReaders_;
    serial_ = ++store_.readerSerial_;
    store_.readerAt_ = 0;
    store_.readerRecordsKept_ = false;
    // Taken last, since setting an older reader's records aside puts a copy with new storage into
    // goods_.
    records_ = store_.goods_.records();
}

RecordStore::GoodsReadInPlace::~GoodsReadInPlace()
{
    // Kept sets are freed together when the last reader goes, so an older reader's records outlast
    // a newer reader.
    if (--store_.goodsReaders_ > 0)
        return;
    store_.readerRecordsKept_ = false;
    store_.keptForReaders_.clear();
}

RecordStore::Batch::Batch(RecordStore& store) : store_(store)
{
    ++store_.batchDepth_;
}

RecordStore::Batch::~Batch()
{
    if (--store_.batchDepth_ > 0)
        return;
    // Both notes are taken out and cleared before either finish, so changes or batches started by
    // the observer do not mix with them.
    const Pending goods = std::exchange(store_.goodsPending_, {});
    const Pending messages = std::exchange(store_.messagesPending_, {});
    // due marks a set touched in the batch; an untouched one is neither sorted nor reported.
    if (goods.due)
        store_.finish({RecordKind::Goods, goods.rows, goods.number});
    if (messages.due)
        store_.finish({RecordKind::Messages, messages.rows, messages.number});
}

} // namespace vendrok::scale
