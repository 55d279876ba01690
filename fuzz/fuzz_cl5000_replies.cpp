// What a CL5000 scale answers, as bytes from anywhere, through every command of
// the generation: the input scripts the scale's answer to each frame (see
// harness/reply_commands.h for the input and the checks). The same input also
// builds a goods reply of its own and changes it, and the program's item walk
// is judged on it by a walk of the harness's own (harness/cl5000_item_walk.h).
#include "harness/cl5000_item_walk.h"
#include "harness/reply_commands.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
vendrok::fuzz::ReplyTarget* replyTarget = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    replyTarget = new vendrok::fuzz::ReplyTarget(vendrok::scalesim::Generation::CL5000);
    if (const char* folder = std::getenv("VENDROK_FUZZ_WRITE_SEEDS"))
        replyTarget->writeSeeds(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vendrok::fuzz::cl5000_walk::run(data, size);
    replyTarget->run(data, size);
    return 0;
}
