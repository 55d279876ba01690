#pragma once

#include "exchange/data_loader/data_file_load.h"
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_loader/server_load_handler.h"
#include "support/scale_harness.h"
#include "text_file_support.h"

#include <string>
#include <vector>

namespace vendrok::test {

// The scale server's part of a load as a test sees it: what the load held
// when it was asked to merge, and which command lines came.
struct RecordingServerHandler : exchange::ServerLoadHandler {
    std::vector<std::string> commandLines;
    int markAllCalls = 0;
    scale::T_CAS_Array_Goods mergedGoods;
    scale::T_CAS_Array_Mess mergedMessages;

    bool ParseServerCommandLine(exchange::DataFileLoad& load) override
    {
        commandLines.push_back(load.line);
        return true;
    }
    void MarkAllForUpload(exchange::DataFileLoad&) override { ++markAllCalls; }
    void mergeGoods(exchange::DataFileLoad& load) override { mergedGoods = load.goods; }
    void mergeMessages(exchange::DataFileLoad& load) override { mergedMessages = load.messages; }
};

// A harness with a data file written from text lines and loaded in one call.
struct LoaderHarness : ScaleHarness {
    exchange::LoadResult load(const std::vector<std::string>& lines,
                              const exchange::LoadProfile& profile = exchange::kServerDatabaseLoad,
                              exchange::ServerLoadHandler* server = nullptr)
    {
        const std::string file = writeDataFile(dir / "in.txt", lines);
        return exchange::LoadDataFile(ctx, file, profile, server);
    }
};

} // namespace vendrok::test
