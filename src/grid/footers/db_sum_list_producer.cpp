/*
 * Keeps sums, counts and averages current by putting its own handlers into a data set's event
 * table and chaining those already there. RecalcAllSums walks the records once and fills SumValue,
 * plus Accumulator and ValueCount for averages. After that an edit stores the record's old
 * contribution, a post swaps it for the new one and a delete subtracts it. The same pass collects
 * bookmarks in walking order, from which records are numbered when the data set is not sequenced.
 * Hooking must precede recalculating, and unhooking must precede a change of dataSet_, through
 * which the saved handlers are put back.
 */
#include "grid/footers/db_sum_list_producer.h"

#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"

#include <cmath>

namespace vendrok::grid {

using platform::Currency;
using platform::DataSet;
using platform::Field;

namespace {

// A field value as ten-thousandths, rounded half to even in extended
// precision (a null field gives 0).
Currency amountOf(const Field& field)
{
    if (field.isNull())
        return {};
    const long double ticks = std::nearbyint(static_cast<long double>(field.asFloat()) * Currency::kScale);
    return Currency::fromTicks(static_cast<std::int64_t>(ticks));
}

// Counts are kept as Currency so that they share SumValue with the sums; one record is kScale
// ticks.
const Currency kOne = Currency::fromTicks(Currency::kScale);

Currency averageOf(Currency accumulator, int count)
{
    // If dividedBy yields no value, the average becomes zero.
    return accumulator.dividedBy(count).value_or(Currency{});
}

// What the current record adds to a sum: its value for sums and averages,
// one for a count unless the counted field is null.
Currency contributionOf(const TDBSum& sum, const Field* field)
{
    // A missing field is treated as null here, but the count below tells the two apart: without a
    // field it counts the record, with a null field it does not. For the values 10, null and 20 a
    // count without a field gives 3 and a count of that field gives 2.
    const bool null = field == nullptr || field->isNull();
    if (sum.GroupOperation() == goCount)
        return field == nullptr || !null ? kOne : Currency{};
    return null ? Currency{} : amountOf(*field);
}

} // namespace

TDBSumListProducer::TDBSumListProducer() : sums_(*this) {}

TDBSumListProducer::~TDBSumListProducer()
{
    // An exception leaving a destructor would end the program, so it is swallowed. Passing false
    // skips ClearSumValues and with it the SumListChanged call on an object that is going away.
    try {
        deactivate(false);
    } catch (...) {
    }
}

template <class Work> void TDBSumListProducer::forEachSum(Work&& work)
{
    // The field is looked up by name on each call, so no field pointer is held between events. A
    // sum with an empty field name hands the work a null pointer.
    for (int i = 0; i < sums_.Count(); ++i) {
        TDBSum& sum = sums_[i];
        if (sum.takesPart())
            work(sum, sum.FieldName().empty() ? nullptr : &dataSet_->fieldByName(sum.FieldName()));
    }
}

void TDBSumListProducer::changed()
{
    if (SumListChanged)
        SumListChanged();
}

void TDBSumListProducer::SetActive(bool active)
{
    if (active == active_)
        return;
    if (active)
        activate(true);
    else
        deactivate(true);
}

void TDBSumListProducer::activate(bool recalc)
{
    // The flag is set even while the owner blocks hooking, so that ActivateAfterLoad can see the
    // wish and carry it out later.
    active_ = true;
    if (ownerBlocks())
        return;
    // Hooking comes first because RecalcAllSums returns at once unless both active_ and hooked_
    // are set.
    HookDataSetEvents();
    if (recalc)
        RecalcAllSums();
}

void TDBSumListProducer::deactivate(bool clear)
{
    active_ = false;
    if (ownerBlocks())
        return;
    UnhookDataSetEvents();
    if (clear)
        ClearSumValues();
}

void TDBSumListProducer::SetDataSet(platform::DataSet* dataSet)
{
    if (dataSet == dataSet_)
        return;
    // While the owner blocks, the pointer is only stored; ActivateAfterLoad does the hooking.
    if (ownerBlocks()) {
        dataSet_ = dataSet;
        return;
    }
    // Remembered here because deactivate clears active_.
    const bool wasActive = active_;
    // This must run while dataSet_ is still the old data set: UnhookDataSetEvents restores the
    // saved handlers through it.
    deactivate(true);
    dataSet_ = dataSet;
    if (wasActive)
        activate(true);
}

void TDBSumListProducer::ActivateAfterLoad()
{
    // SetActive would not do here: active_ already has the wanted value, so it would return
    // without hooking.
    if (dataSet_ != nullptr && active_)
        activate(true);
}

void TDBSumListProducer::SetVirtualRecords(bool value)
{
    if (value == virtualRecords_)
        return;
    virtualRecords_ = value;
    // Switching on needs a pass to collect the bookmarks. Switching off needs none, as
    // keepsBookmarks and virtualNumbering then ignore the list.
    if (value)
        RecalcAllSums();
}

void TDBSumListProducer::SetExternalRecalc(bool value)
{
    if (value == externalRecalc_)
        return;
    externalRecalc_ = value;
    // Either direction needs fresh values: switched on, they come from OnRecalcAll alone; switched
    // off, from the own pass.
    RecalcAllSums();
}

void TDBSumListProducer::HookDataSetEvents()
{
    // Hooking twice would save the own handlers as the previous ones, and each would then call
    // itself without end.
    if (dataSet_ == nullptr || hooked_)
        return;
    auto& events = dataSet_->events();
    saved_ = events;
    // Builds one handler that joins the own method with the saved handler of the same event.
    // savedFirst sets their order, and the saved handler is looked up in saved_ when the event
    // fires.
    auto own = [this](auto member, auto work, bool savedFirst) {
        return [this, member, work, savedFirst](platform::DataSet& dataSet) {
            const auto& savedHandler = saved_.*member;
            if (savedFirst && savedHandler)
                savedHandler(dataSet);
            (this->*work)();
            if (!savedFirst && savedHandler)
                savedHandler(dataSet);
        };
    };
    using E = platform::DataSetEvents;
    using P = TDBSumListProducer;
    // After open, close, insert and post the own work runs first, so a saved handler that reads
    // the totals finds them up to date.
    events.afterOpen = own(&E::afterOpen, &P::afterOpen, false);
    events.afterClose = own(&E::afterClose, &P::afterClose, false);
    events.afterInsert = own(&E::afterInsert, &P::afterInsert, false);
    events.afterEdit = own(&E::afterEdit, &P::afterEdit, true);
    events.afterPost = own(&E::afterPost, &P::afterPost, false);
    events.afterCancel = own(&E::afterCancel, &P::afterCancel, true);
    // The saved handler runs first, so if it throws to refuse the deletion, the totals have not
    // been touched yet.
    events.beforeDelete = own(&E::beforeDelete, &P::beforeDelete, true);
    events.afterScroll = own(&E::afterScroll, &P::afterScroll, true);
    const platform::DataSource* masterSource = dataSet_->masterSource();
    master_ = masterSource != nullptr ? masterSource->dataSet() : nullptr;
    if (master_ != nullptr) {
        savedMasterAfterScroll_ = master_->events().afterScroll;
        // A master scroll changes which detail records are in view, so the totals are rebuilt
        // after the master's former handler has run.
        master_->events().afterScroll = [this](platform::DataSet& master) {
            if (savedMasterAfterScroll_)
                savedMasterAfterScroll_(master);
            masterAfterScroll();
        };
    }
    hooked_ = true;
    // Kept apart from hooked_, which setHooked can set without any handler being installed;
    // unhooking then has nothing to restore.
    installed_ = true;
}

void TDBSumListProducer::UnhookDataSetEvents()
{
    if (!hooked_)
        return;
    // Puts back just the eight entries that were taken over, and the master's scroll handler, but
    // only if they were really installed.
    if (dataSet_ != nullptr && installed_) {
        auto& events = dataSet_->events();
        events.afterOpen = saved_.afterOpen;
        events.afterClose = saved_.afterClose;
        events.afterInsert = saved_.afterInsert;
        events.afterEdit = saved_.afterEdit;
        events.afterPost = saved_.afterPost;
        events.afterCancel = saved_.afterCancel;
        events.beforeDelete = saved_.beforeDelete;
        events.afterScroll = saved_.afterScroll;
        if (master_ != nullptr)
            master_->events().afterScroll = savedMasterAfterScroll_;
    }
    saved_ = {};
    savedMasterAfterScroll_ = nullptr;
    master_ = nullptr;
    installed_ = false;
    hooked_ = false;
    // The bookmarks belong to the data set being left and would misnumber the records of another.
    bookmarks_.clear();
}

void TDBSumListProducer::ClearSumValues()
{
    for (int i = 0; i < sums_.Count(); ++i) {
        TDBSum& sum = sums_[i];
        sum.SumValue = {};
        sum.OldValue = {};
        sum.Accumulator = {};
        sum.ValueCount = 0;
    }
    // Listeners hear of the zeros at once; during a recalculation they are called again when it
    // ends.
    changed();
}

void TDBSumListProducer::RecalcAllSums()
{
    if ((ownerDesigning() && !DesignTimeWork) || ownerLoading() || !active_ || dataSet_ == nullptr ||
        !dataSet_->active() || !hooked_)
        return;
    platform::DataSet& dataSet = *dataSet_;
    // Runs on each way out from here on, exceptions included. It notes the filter these totals
    // belong to, which afterScroll compares against, and it is declared before Enable so that it
    // is destroyed after it: inRecalc_ is still set while the controls are enabled again.
    struct Finish {
        TDBSumListProducer& p;
        ~Finish()
        {
            p.savedFiltered_ = p.dataSet_->filtered();
            p.savedFilter_ = p.dataSet_->filterText();
            p.inRecalc_ = false;
            p.changed();
        }
    } finish{*this};

    ClearSumValues();
    lastIndex_ = -1;
    // The callback gets cleared sums. With externalRecalc_ its values stand; without it the pass
    // below adds to the sums and counts it leaves.
    if (OnRecalcAll)
        OnRecalcAll(*this);
    if (externalRecalc_)
        return;
    // The walk is worth its cost only if bookmarks are wanted or at least one sum takes part.
    bool pass = keepsBookmarks();
    for (int i = 0; i < sums_.Count(); ++i)
        pass = pass || sums_[i].takesPart();
    if (!pass)
        return;

    dataSet.disableControls();
    struct Enable {
        platform::DataSet& d;
        ~Enable() { d.enableControls(); }
    } enable{dataSet};
    bookmarks_.clear();
    // Set before the first move, since moving can raise afterScroll, which would otherwise start
    // another pass from within this one.
    inRecalc_ = true;
    dataSet.first();
    while (!dataSet.eof()) {
        forEachSum([](TDBSum& sum, const Field* field) {
            const Currency value = contributionOf(sum, field);
            // Averages gather in Accumulator and are divided after the walk. Null fields add
            // nothing and are not counted: 10, null and 20 give 30 over 2, hence 15 and not 10.
            if (sum.GroupOperation() == goAvg) {
                if (field != nullptr && !field->isNull())
                    ++sum.ValueCount;
                sum.Accumulator += value;
            } else {
                sum.SumValue += value;
            }
        });
        // Pushed in walking order, so a record's number is its index in the list plus one.
        if (keepsBookmarks())
            bookmarks_.push_back(dataSet.bookmark());
        dataSet.next();
    }
    // The pass leaves the data set on its first record, not on the one that was current before.
    dataSet.first();
    for (int i = 0; i < sums_.Count(); ++i)
        if (sums_[i].GroupOperation() == goAvg)
            sums_[i].SumValue = averageOf(sums_[i].Accumulator, sums_[i].ValueCount);
}

// The own handlers.

void TDBSumListProducer::afterOpen()
{
    if (active_)
        RecalcAllSums();
}

void TDBSumListProducer::afterClose()
{
    if (!active_)
        return;
    ClearSumValues();
    changed();
    inRecalc_ = false;
}

void TDBSumListProducer::afterEdit()
{
    if (!active_)
        return;
    forEachSum([](TDBSum& sum, const Field* field) {
        // What the record adds now is kept until the post, which subtracts it; the totals
        // themselves stay as they are during the edit.
        sum.OldValue = contributionOf(sum, field);
        // A count may come without a field, so it must not reach the dereference. Sums and
        // averages rely on takesPart to admit them only with a field name.
        if (sum.GroupOperation() != goCount)
            sum.OldFieldValue = field->value();
    });
}

void TDBSumListProducer::afterInsert()
{
    if (!active_)
        return;
    // The new record was counted nowhere yet, whatever its fields hold
    // already: its post adds all of it.
    forEachSum([](TDBSum& sum, const Field*) {
        sum.OldValue = {};
        sum.OldFieldValue = platform::FieldValue{};
    });
    if (keepsBookmarks()) {
        const platform::Bookmark bookmark = dataSet_->bookmark();
        // A record not yet posted may have no bookmark; afterPost then finds its place in the
        // list.
        if (!bookmark.isNone())
            bookmarks_.push_back(bookmark);
        else
            insertPending_ = true;
    }
}

void TDBSumListProducer::afterPost()
{
    if (!active_)
        return;
    forEachSum([](TDBSum& sum, const Field* field) {
        const Currency value = contributionOf(sum, field);
        if (sum.GroupOperation() != goAvg) {
            // Swaps the old contribution for the new one: with a sum of 100, an edit from 30 to 45
            // gives 100 - 30 + 45 = 115.
            sum.SumValue = sum.SumValue - sum.OldValue + value;
            return;
        }
        // Null and zero both contribute nothing, so the old field value is needed to see whether
        // the number of values changes. With 10 and 20, setting 20 to null leaves 10 over 1.
        const bool wasNull = platform::isNull(sum.OldFieldValue);
        if (!field->isNull() && wasNull)
            ++sum.ValueCount;
        else if (field->isNull() && !wasNull)
            --sum.ValueCount;
        sum.Accumulator = sum.Accumulator - sum.OldValue + value;
        sum.SumValue = averageOf(sum.Accumulator, sum.ValueCount);
    });
    if (keepsBookmarks() && insertPending_)
        insertPendingBookmark();
    changed();
}

void TDBSumListProducer::insertPendingBookmark()
{
    const platform::Bookmark bookmark = dataSet_->bookmark();
    // Cleared before the early return, so a record is tried once and a later post of another
    // record does not insert anything.
    insertPending_ = false;
    if (bookmark.isNone())
        return;
    const int count = static_cast<int>(bookmarks_.size());
    // The search starts at the last index used, as the new record is often near it, and walks
    // towards the place that keeps the list in data-set order. With records ordered 10, 20, 30,
    // 40, index 2 and a new 15, it steps back to index 1 and inserts before 20.
    int i = lastIndex_ < 0 || lastIndex_ >= count ? 0 : lastIndex_;
    if (count > 0) {
        if (dataSet_->compareBookmarks(bookmarks_[static_cast<std::size_t>(i)], bookmark) > 0) {
            while (i > 0 &&
                   dataSet_->compareBookmarks(bookmarks_[static_cast<std::size_t>(i - 1)], bookmark) > 0)
                --i;
        } else {
            while (i < count &&
                   dataSet_->compareBookmarks(bookmarks_[static_cast<std::size_t>(i)], bookmark) < 0)
                ++i;
        }
    }
    bookmarks_.insert(bookmarks_.begin() + i, bookmark);
}

void TDBSumListProducer::afterCancel()
{
    // The totals need no undoing, because edits and inserts only store old contributions and leave
    // the sums to the post.
    insertPending_ = false;
}

void TDBSumListProducer::beforeDelete()
{
    if (!active_)
        return;
    forEachSum([](TDBSum& sum, const Field* field) {
        // The record is still current at this point, so its fields can be read; after the deletion
        // they would be another record's.
        const Currency value = contributionOf(sum, field);
        if (sum.GroupOperation() != goAvg) {
            sum.SumValue = sum.SumValue - value;
            return;
        }
        sum.Accumulator = sum.Accumulator - value;
        if (!field->isNull())
            --sum.ValueCount;
        sum.SumValue = averageOf(sum.Accumulator, sum.ValueCount);
    });
    if (keepsBookmarks()) {
        const int index = IndexOfBookmark(dataSet_->bookmark());
        // A bookmark that is not in the list gives -1, and erasing there would be out of range.
        if (index >= 0)
            bookmarks_.erase(bookmarks_.begin() + index);
    }
    changed();
}

void TDBSumListProducer::afterScroll()
{
    if (!active_ || inRecalc_)
        return;
    // No event reports a filter change, so it is noticed on the next scroll by comparing with what
    // the last recalculation saw. The filter text counts only while the filter is on.
    const bool filtered = dataSet_->filtered();
    if (filtered != savedFiltered_ || (filtered && dataSet_->filterText() != savedFilter_))
        RecalcAllSums();
}

void TDBSumListProducer::masterAfterScroll()
{
    if (active_ && !inRecalc_)
        RecalcAllSums();
}

// Record numbers.

bool TDBSumListProducer::virtualNumbering() const
{
    // Stricter than keepsBookmarks: the list is used for numbering only while active_, since only
    // then do the handlers keep it in step.
    return dataSet_ != nullptr && !dataSet_->isSequenced() && virtualRecords_ && active_;
}

int TDBSumListProducer::RecordNumber() const
{
    // An unknown bookmark gives -1 and so the number 0.
    if (virtualNumbering())
        return IndexOfBookmark(dataSet_->bookmark()) + 1;
    return dataSet_ != nullptr ? dataSet_->recNo() : 0;
}

void TDBSumListProducer::SetRecordNumber(int number)
{
    if (dataSet_ == nullptr)
        return;
    if (virtualNumbering()) {
        // Numbers start at 1, so 3 goes to bookmarks_[2]; a number outside the list is ignored.
        if (number >= 1 && number <= static_cast<int>(bookmarks_.size()))
            dataSet_->gotoBookmark(bookmarks_[static_cast<std::size_t>(number - 1)]);
        return;
    }
    dataSet_->setRecNo(number);
}

int TDBSumListProducer::RecordTotal() const
{
    if (dataSet_ == nullptr)
        return 0;
    if (virtualNumbering())
        return static_cast<int>(bookmarks_.size());
    return dataSet_->recordCount();
}

bool TDBSumListProducer::CanNumberRecords() const
{
    if (dataSet_ == nullptr)
        return false;
    if (dataSet_->isSequenced())
        return true;
    // An empty list is acceptable only when the data set is empty too, which it shows by being at
    // both ends at once. Otherwise the bookmarks have not been collected.
    return virtualRecords_ && active_ && (!bookmarks_.empty() || (dataSet_->bof() && dataSet_->eof()));
}

int TDBSumListProducer::IndexOfBookmark(const platform::Bookmark& bookmark) const
{
    const int count = static_cast<int>(bookmarks_.size());
    // lastIndex_ is a cache of the last place found, changed even in this const method, so that
    // looking up a neighbouring record takes a step or two instead of a full search.
    if (lastIndex_ == -1)
        lastIndex_ = 0;
    if (count == 0)
        return -1;
    if (lastIndex_ >= count)
        lastIndex_ = 0;
    auto at = [&](int i) { return bookmarks_[static_cast<std::size_t>(i)]; };
    // The order only chooses the direction; the walk then stops at an equal bookmark. From index
    // 2, a record at index 3 compares as later and is found after one step.
    const int c = dataSet_->compareBookmarks(at(lastIndex_), bookmark);
    if (c > 0) {
        while (lastIndex_ >= 0 && !(at(lastIndex_) == bookmark))
            --lastIndex_;
        if (lastIndex_ < 0)
            lastIndex_ = -1;
    } else if (c < 0) {
        while (lastIndex_ < count && !(at(lastIndex_) == bookmark))
            ++lastIndex_;
        // The cache is left at count here, and the range check above sets it back to 0 on the next
        // call.
        if (lastIndex_ >= count)
            return -1;
    }
    return lastIndex_;
}

void TDBSumListProducer::Assign(const TDBSumListProducer& other)
{
    SetActive(other.active_);
    SetExternalRecalc(other.externalRecalc_);
    // Copied before the data set is set, so that the pass SetDataSet starts while active covers
    // the new sums.
    sums_.Assign(other.sums_);
    SetDataSet(other.dataSet_);
    SumListChanged = other.SumListChanged;
    OnRecalcAll = other.OnRecalcAll;
}

} // namespace vendrok::grid
