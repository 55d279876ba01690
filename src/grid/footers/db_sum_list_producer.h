#pragma once

#include "grid/footers/db_sum.h"
#include "platform/dataset/bookmark.h"
#include "platform/dataset/data_set.h"

#include <functional>
#include <string>
#include <vector>

namespace vendrok::grid {

// Keeps running totals over a data set: one full pass when the data set
// opens, its filter changes or its master scrolls, then constant work per
// insert, edit, post, cancel and delete. Its handlers are chained into the data set's events
// (those that were there keep running). For data sets that cannot number
// their records it can keep every record's bookmark in data-set order and
// number the records from that list; the grid's vertical scroll bar reads
// CanNumberRecords, RecordNumber and RecordTotal.
class TDBSumListProducer {
public:
    TDBSumListProducer();
    virtual ~TDBSumListProducer();
    TDBSumListProducer(const TDBSumListProducer&) = delete;
    TDBSumListProducer& operator=(const TDBSumListProducer&) = delete;

    bool Active() const { return active_; }
    void SetActive(bool active);
    platform::DataSet* DataSet() const { return dataSet_; }
    void SetDataSet(platform::DataSet* dataSet);
    // After the owner has been loaded: hooks in when active.
    void ActivateAfterLoad();

    bool VirtualRecords() const { return virtualRecords_; }
    void SetVirtualRecords(bool value);
    bool ExternalRecalc() const { return externalRecalc_; }
    void SetExternalRecalc(bool value);
    bool Hooked() const { return hooked_; }
    // The data set of the data set's master source while hooked in; its
    // scrolling recalculates.
    platform::DataSet* MasterDataSet() const { return master_; }

    virtual void RecalcAllSums();
    virtual void ClearSumValues();
    virtual void HookDataSetEvents();
    virtual void UnhookDataSetEvents();

    // Record numbering (from the bookmark list when the data set cannot
    // number its records, VirtualRecords and Active are on).
    int RecordNumber() const;
    void SetRecordNumber(int number);
    int RecordTotal() const;
    bool CanNumberRecords() const;
    int IndexOfBookmark(const platform::Bookmark& bookmark) const;
    int BookmarkCount() const { return static_cast<int>(bookmarks_.size()); }

    TDBSumCollection& SumCollection() { return sums_; }
    const TDBSumCollection& SumCollection() const { return sums_; }
    void Assign(const TDBSumListProducer& other);

    std::function<void()> SumListChanged;
    std::function<void(TDBSumListProducer&)> OnRecalcAll;
    // The owner's state: while loading nothing is hooked or recalculated;
    // while in design state only with DesignTimeWork.
    std::function<bool()> OwnerLoading;
    std::function<bool()> OwnerDesigning;
    bool DesignTimeWork = false;

    bool ownerLoading() const { return OwnerLoading && OwnerLoading(); }
    bool ownerDesigning() const { return OwnerDesigning && OwnerDesigning(); }

protected:
    void setHooked(bool hooked) { hooked_ = hooked; }
    // Sets the flag alone, as a constructor does.
    void setActiveFlag(bool active) { active_ = active; }

private:
    void activate(bool recalc);
    void deactivate(bool clear);
    bool ownerBlocks() const { return ownerLoading() || (ownerDesigning() && !DesignTimeWork); }
    bool virtualNumbering() const;
    bool keepsBookmarks() const { return dataSet_ != nullptr && !dataSet_->isSequenced() && virtualRecords_; }
    void changed();
    // Runs work(sum, its field or none) for each sum taking part.
    template <class Work> void forEachSum(Work&& work);

    void afterOpen();
    void afterClose();
    void afterInsert();
    void afterEdit();
    void afterPost();
    void afterCancel();
    void beforeDelete();
    void afterScroll();
    void masterAfterScroll();
    void insertPendingBookmark();

    bool virtualRecords_ = false;
    bool inRecalc_ = false;
    bool active_ = true;
    platform::DataSet* dataSet_ = nullptr;
    bool hooked_ = false;
    bool externalRecalc_ = false;
    std::string savedFilter_;
    bool savedFiltered_ = false;
    mutable int lastIndex_ = -1;
    TDBSumCollection sums_;
    bool insertPending_ = false;
    std::vector<platform::Bookmark> bookmarks_;
    platform::DataSetEvents saved_;
    platform::DataSet* master_ = nullptr;
    platform::DataSetNotify savedMasterAfterScroll_;
    bool installed_ = false; // own handlers are in the data set (not so in design state)
};

} // namespace vendrok::grid
