#pragma once

namespace vendrok::app {

// The hourglass while an export runs; the cursor before it comes back
// however the export ends. Does nothing without a GUI application.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_;
};

} // namespace vendrok::app
