#pragma once

#include "scale/store/record_store_observer.h"

#include <string>

namespace vendrok::scale {

struct ScaleContext;
class T_CAS_Array_Goods;
class T_CAS_Array_Mess;

// The status lines of the two sets, from their current counts. The goods line
// names the scale server's folder while it works on one.
std::string goodsStatusText(const T_CAS_Array_Goods& set, const std::string& scaleFolder);
std::string messagesStatusText(const T_CAS_Array_Mess& set);

// Carries the store's notices to the windows through their roles: the set's
// status line first, then its table window (a row removed, or the rows
// rebuilt with the record made current).
class SetStatusNotices final : public RecordStoreObserver {
public:
    explicit SetStatusNotices(ScaleContext& ctx) : ctx_(ctx) {}
    void recordsChanged(const RecordStore& store, const RecordChange& change) override;

private:
    ScaleContext& ctx_;
};

} // namespace vendrok::scale
