#pragma once

#include "harness/reply_commands.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The entry points of a reply target of one generation:
//
//     VENDROK_REPLY_TARGET(LP16)
//
// VENDROK_FUZZ_WRITE_SEEDS=<folder> writes the seeds at the start.
#define VENDROK_REPLY_TARGET(GENERATION)                                                                     \
    namespace {                                                                                              \
    vendrok::fuzz::ReplyTarget* replyTarget = nullptr;                                                       \
    }                                                                                                        \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                       \
    {                                                                                                        \
        replyTarget = new vendrok::fuzz::ReplyTarget(vendrok::scalesim::Generation::GENERATION);             \
        if (const char* folder = std::getenv("VENDROK_FUZZ_WRITE_SEEDS"))                                    \
            replyTarget->writeSeeds(folder);                                                                 \
        return 0;                                                                                            \
    }                                                                                                        \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)                        \
    {                                                                                                        \
        replyTarget->run(data, size);                                                                        \
        return 0;                                                                                            \
    }
