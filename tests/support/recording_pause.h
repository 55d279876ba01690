#pragma once

#include "scale/link/link_pause.h"

#include <vector>

namespace vendrok::test {

// Records the link's waits between attempts instead of spending them; asks the
// link once whether to go on, so a stop pressed in the event pump is seen.
class RecordingPause final : public scale::LinkPause {
public:
    void pause(int ms, const std::function<bool()>& keepWaiting) override
    {
        waits.push_back(ms);
        if (keepWaiting)
            keepWaiting();
    }
    std::vector<int> waits;
};

} // namespace vendrok::test
