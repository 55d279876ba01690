#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vendrok::ui {
class Timer;
}

namespace vendrok::app {

class TableSearchHost;

// Keeps the status bar's record number and the owner's info line in step
// with the grid's current row. The grid calls restartRowSync() before every
// paint; that only notes the record number and restarts a short timer, so a
// burst of paints (fast scrolling) gives one update after the last of them
// and painting never does the work itself.
class RowSync {
public:
    static constexpr int kDelayMs = 200;

    explicit RowSync(TableSearchHost& host);
    ~RowSync();
    RowSync(const RowSync&) = delete;
    RowSync& operator=(const RowSync&) = delete;

    // The grid's paint hook: cheap, and it asks for no repaint.
    void restartRowSync();
    // The timer's work: status panel 0 and the info line.
    void syncWithRow();
    // Reports the current row's ID to the owner when it changed (always with
    // force, the F4 command); with the info line off the owner hears the
    // empty text instead.
    void notifyInfoLine(bool force);
    // At show the first row is reported again.
    void resetForShow();

    int currentRecNo() const { return currentRecNo_; }
    const std::string& lastInfoId() const { return lastInfoId_; }

    // The info line is ticked on in the window's menu.
    bool infoLineOn = false;
    // While on, panel 0 stays empty (the grid is hidden).
    bool hiddenGridMode = false;
    // The owner's info line hook; none in this program.
    std::function<void(const std::string& id)> OnInfoLine;
    // The info line's labels hide (the info line is off).
    std::function<void()> hideInfoLabels;
    // Runs after the row was synchronised (the tree follows it here).
    std::function<void()> onRowSynced;

private:
    TableSearchHost& host_;
    std::unique_ptr<ui::Timer> timer_;
    int currentRecNo_ = 0;
    std::string lastInfoId_;
};

} // namespace vendrok::app
