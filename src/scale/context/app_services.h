#pragma once

#include "scale/context/app_service_kinds.h"

namespace vendrok::scale {

// The write mode the operator chose: whether changes go to the scale and
// the program's memory or to the memory only. The windows hold it.
class AppServices {
public:
    virtual ~AppServices() = default;

    virtual WriteMode writeMode() const = 0;
    virtual void setWriteMode(WriteMode mode) = 0;
    bool IsMemoryOnlyMode() const { return writeMode() != WriteMode::ScaleAndMemory; }
};

} // namespace vendrok::scale
