#pragma once

#include "scale/context/scale_context.h"
#include "scale/log/log_level.h"

namespace vendrok::scale {

// Holds the operation log's bulk-transfer mode for one range command: set now;
// cleared, with a blank green line closing the command's lines, however the
// scope is left.
class BulkTransferGuard {
public:
    explicit BulkTransferGuard(ScaleContext& ctx) : ctx_(ctx) { ctx_.Log.BulkTransferFlag = true; }
    ~BulkTransferGuard()
    {
        ctx_.Log.BulkTransferFlag = false;
        ctx_.Log.LogLine(LogSuccess, " ");
    }
    BulkTransferGuard(const BulkTransferGuard&) = delete;
    BulkTransferGuard& operator=(const BulkTransferGuard&) = delete;

private:
    ScaleContext& ctx_;
};

// The same mode without the closing line, for loops that log their own end.
class BulkTransferScope {
public:
    explicit BulkTransferScope(ScaleContext& ctx) : ctx_(ctx) { ctx_.Log.BulkTransferFlag = true; }
    ~BulkTransferScope() { ctx_.Log.BulkTransferFlag = false; }
    BulkTransferScope(const BulkTransferScope&) = delete;
    BulkTransferScope& operator=(const BulkTransferScope&) = delete;

private:
    ScaleContext& ctx_;
};

} // namespace vendrok::scale
