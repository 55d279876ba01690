#pragma once

#include "scale/context/app_services.h"

namespace vendrok::scale {

// Sets the write mode for a run and puts the previous one back however the
// run ends.
class ScopedWriteMode {
public:
    ScopedWriteMode(AppServices& services, WriteMode mode) : services_(services), saved_(services.writeMode())
    {
        services_.setWriteMode(mode);
    }
    ~ScopedWriteMode() { services_.setWriteMode(saved_); }
    ScopedWriteMode(const ScopedWriteMode&) = delete;
    ScopedWriteMode& operator=(const ScopedWriteMode&) = delete;

private:
    AppServices& services_;
    WriteMode saved_;
};

} // namespace vendrok::scale
