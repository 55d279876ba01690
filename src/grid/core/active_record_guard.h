#pragma once

#include "platform/dataset/data_link.h"

namespace vendrok::grid {

// Puts the link's active record back when the scope ends, however it ends:
// drawing or measuring a row moves the active record to that row, and a
// field that throws on the way must not leave the grid on the wrong record.
class ActiveRecordGuard {
public:
    explicit ActiveRecordGuard(platform::DataLink& link) : link_(link), saved_(link.activeRecord()) {}
    ~ActiveRecordGuard() { link_.setActiveRecord(saved_); }
    ActiveRecordGuard(const ActiveRecordGuard&) = delete;
    ActiveRecordGuard& operator=(const ActiveRecordGuard&) = delete;

private:
    platform::DataLink& link_;
    int saved_;
};

} // namespace vendrok::grid
