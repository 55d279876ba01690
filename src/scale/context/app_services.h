#pragma once

#include "scale/context/app_service_kinds.h"
#include "scale/context/window_roles.h"

namespace vendrok::scale {

// Everything scale and exchange code needs of the application windows, as
// the roles it is made of plus the write mode.
class AppServices : public OperatorPrompts,
                    public JobProgress,
                    public StatusPresentation,
                    public TrayPresentation,
                    public ScaleList,
                    public ConnectionSettings,
                    public OptionsSource,
                    public TableWindows,
                    public InfoDisplay,
                    public MainWindowControl {
public:
    ~AppServices() override = default;

    virtual WriteMode writeMode() const = 0;
    virtual void setWriteMode(WriteMode mode) = 0;
    bool IsMemoryOnlyMode() const { return writeMode() != WriteMode::ScaleAndMemory; }

    WindowRoles roles() { return {*this, *this, *this, *this, *this, *this, *this, *this, *this, *this}; }
};

} // namespace vendrok::scale
