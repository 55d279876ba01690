#pragma once

#include "grid/footers/db_sum_list_producer.h"

namespace vendrok::grid {

// The grid's sum list: inactive until switched on, and working in design
// state too, where it leaves the data set's handlers alone (the grid then
// recalculates on every data change instead).
//
// The grid's vertical scroll bar reads CanNumberRecords, RecordNumber and
// RecordTotal (and moves with SetRecordNumber) in place of the data set's
// own numbering; they fall back to the data set's while the list is
// inactive.
class TDBGridExSumList : public TDBSumListProducer {
public:
    TDBGridExSumList()
    {
        DesignTimeWork = true;
        setActiveFlag(false);
    }

    void HookDataSetEvents() override
    {
        if (ownerDesigning())
            setHooked(true);
        else
            TDBSumListProducer::HookDataSetEvents();
    }
    void UnhookDataSetEvents() override
    {
        if (ownerDesigning())
            setHooked(false);
        else
            TDBSumListProducer::UnhookDataSetEvents();
    }
};

} // namespace vendrok::grid
