#pragma once

#include "scale/context/app_services.h"
#include "support/fake_call_log.h"

namespace vendrok::test {

// The write mode, as the test sets it.
class FakeServices final : public scale::AppServices, public RecordingFake {
public:
    scale::WriteMode mode = scale::WriteMode::ScaleAndMemory;

    scale::WriteMode writeMode() const override { return mode; }
    void setWriteMode(scale::WriteMode m) override { remember("setWriteMode", mode, m); }
};

} // namespace vendrok::test
