#pragma once

#include "scale/models/scale_model.h"
#include "scale/records/goods_set.h"
#include "scale/records/message_set.h"
#include "scale/store/record_store_observer.h"

#include <cstdint>
#include <functional>

namespace vendrok::scale {

// The goods and the messages the program holds, and the one way they change:
// put and remove by number, or whole-set work through goodsToChange() and
// messagesToChange() closed by a settle. After each change, or once at the end
// of the outermost batch, the set is sorted (goods by name or by PLU, as the
// order source says at that moment; messages by number), recounted, and the
// observer hears of it.
//
//     RecordStore::Batch batch(store);
//     for (...) store.putGoods(record);   // sorted and told once, at the end
class RecordStore {
public:
    // True when the goods go in name order, false for PLU order.
    using GoodsByName = std::function<bool()>;

    explicit RecordStore(GoodsByName goodsByName);
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    void setObserver(RecordStoreObserver* observer) { observer_ = observer; }

    const T_CAS_Array_Goods& goods() const { return goods_; }
    const T_CAS_Array_Mess& messages() const { return messages_; }

    // Puts the record in place of the first one with its number, or appends it.
    void putGoods(const GoodsRecord& record);
    void putMessage(const MessageRecord& message);
    // Takes out the first record with the number; a number not held changes
    // nothing and tells nobody.
    void removeGoods(std::int32_t plu);
    void removeMessage(std::int32_t number);
    // Puts the message, or removes it when none of the lines the model holds
    // has text: memory keeps no empty message.
    void keepMessage(const MessageRecord& message, ScaleModel model);

    // Empties the set; the table window shows no record as current.
    void clearGoods();
    void clearMessages();

    // Whole-set work (filling from a range read, marks, renumbering): the set
    // counts as changed, and the caller ends with a settle or inside a batch.
    T_CAS_Array_Goods& goodsToChange();
    T_CAS_Array_Mess& messagesToChange();

    // Sorts the set when a change or the order asks for it, recounts it and
    // tells the observer, with no row of its own (deferred inside a batch).
    void settleGoods();
    void settleMessages();

    // Defers the sorting, counting and telling to the end of the outermost
    // batch, where each changed set is settled once.
    class Batch {
    public:
        explicit Batch(RecordStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        RecordStore& store_;
    };

private:
    // What a set owes its observer: nothing, a settle, or a row notice.
    struct Pending {
        bool due = false;
        RowChange rows = RowChange::None;
        std::int32_t number = 0;
    };
    enum class Order : std::uint8_t { Unsorted, ByPLU, ByName, ByNumber };

    template <class Set, class Record>
    void put(Set& set, Order& order, Pending& pending, RecordKind kind, const Record& record,
             std::int32_t number, bool remove);
    // Settles and tells now, or at the outermost batch's end.
    void tell(Pending& pending, const RecordChange& change);
    void finish(const RecordChange& change);
    void sortGoods();
    void sortMessages();

    T_CAS_Array_Goods goods_;
    T_CAS_Array_Mess messages_;
    // The order each set is known to be in; Unsorted after any change.
    Order goodsOrder_ = Order::Unsorted;
    Order messagesOrder_ = Order::Unsorted;
    GoodsByName goodsByName_;
    RecordStoreObserver* observer_ = nullptr;
    int batchDepth_ = 0;
    Pending goodsPending_;
    Pending messagesPending_;
};

} // namespace vendrok::scale
