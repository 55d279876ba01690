#pragma once

#include "scale/models/scale_model.h"
#include "scale/records/goods_set.h"
#include "scale/records/message_set.h"
#include "scale/store/record_store_observer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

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

    // An upload that reads the goods where they stand rather than copying
    // them first holds this while it reads. The records it reads then never
    // move or change under it: its own writes put each record back at or
    // before the one in hand (the first record of that PLU), which leaves
    // every record still to come as it was; any other change of the goods
    // meanwhile (a put further on or past the end, a removal, a clear,
    // whole-set work, a sort) first sets the records the reader holds
    // aside, untouched and alive until it lets go, and is made on a copy,
    // which becomes the goods. Nothing that change did is lost, and no
    // record the reader holds is freed; the reader learns of it from
    // goodsChanged() and goes no further, for its writes would put its
    // records back into goods that are no longer the ones it was given.
    class GoodsReadInPlace {
    public:
        explicit GoodsReadInPlace(RecordStore& store);
        ~GoodsReadInPlace();
        GoodsReadInPlace(const GoodsReadInPlace&) = delete;
        GoodsReadInPlace& operator=(const GoodsReadInPlace&) = delete;

        std::span<const GoodsRecord> records() const { return records_; }
        // Whether anything but the reader's own writes changed the goods
        // since it began (its records were set aside then).
        bool goodsChanged() const { return serial_ != store_.readerSerial_ || store_.readerRecordsKept_; }
        // The reader now works on record i: those before it are done with.
        void reached(std::size_t i)
        {
            if (serial_ == store_.readerSerial_)
                store_.readerAt_ = i;
        }

    private:
        RecordStore& store_;
        std::uint64_t serial_ = 0;
        std::span<const GoodsRecord> records_;
    };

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
    // Whether the newest in-place reader reads the goods themselves.
    bool readerHoldsGoods() const;
    // Before a change of the goods that an in-place reader must not see:
    // sets the records it reads aside and goes on with a copy (see
    // GoodsReadInPlace). Nothing when no reader holds the goods.
    void keepReaderRecords();
    // Whether a put of a record of that PLU would change a record the
    // reader has still to read, or grow the array under it.
    bool putReachesAhead(std::int32_t plu) const;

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
    // In-place readers of the goods (GoodsReadInPlace). Only the latest
    // one (readerSerial_) reads the goods themselves, and readerAt_ is the
    // record it works on; readerRecordsKept_ once its records were set
    // aside. Records set aside stay in keptForReaders_, each set where it
    // was made, until the last reader lets go.
    int goodsReaders_ = 0;
    std::uint64_t readerSerial_ = 0;
    std::size_t readerAt_ = 0;
    bool readerRecordsKept_ = false;
    std::vector<std::unique_ptr<T_CAS_Array_Goods>> keptForReaders_;
};

} // namespace vendrok::scale
