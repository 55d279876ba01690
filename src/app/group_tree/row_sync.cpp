/*
 * Turns a stream of paint calls into one delayed update of the status panel and the info line.
 * restartRowSync() notes the record number and starts the timer over. When it runs out,
 * syncWithRow() writes the noted number, runs onRowSynced and ends in notifyInfoLine(), which
 * compares the row's shortened ID with the last one reported.
 */
#include "app/group_tree/row_sync.h"

#include "app/table_search/table_search_host.h"
#include "platform/dataset/data_set.h"
#include "platform/ui/timer.h"
#include "platform/utf8.h"

namespace vendrok::app {

namespace {

constexpr std::size_t kIdChars = 20;

bool tableReady(TableSearchHost& host)
{
    return host.windowShowing() && host.searchTable().active();
}

} // namespace

RowSync::RowSync(TableSearchHost& host) : host_(host), timer_(ui::createTimer())
{
    timer_->setCallback([this] {
        timer_->stop();
        syncWithRow();
    });
}

RowSync::~RowSync() = default;

void RowSync::restartRowSync()
{
    if (!tableReady(host_))
        return;
    currentRecNo_ = host_.searchTable().recNo();
    timer_->stop();
    timer_->start(kDelayMs);
}

void RowSync::syncWithRow()
{
    // Checked again because the window may have been hidden or the table closed while the timer
    // ran.
    if (!tableReady(host_))
        return;
    if (!hiddenGridMode)
        host_.setStatusPanelText(0, " " + std::to_string(currentRecNo_));
    if (onRowSynced)
        onRowSynced();
    notifyInfoLine(false);
}

void RowSync::notifyInfoLine(bool force)
{
    if (!infoLineOn && !force && hideInfoLabels)
        hideInfoLabels();
    platform::DataSet& table = host_.searchTable();
    if (!table.active() || table.isEmpty())
        return;
    const platform::Field* field = table.findField("ID");
    if (!field || field->isNull())
        return;
    const std::string id(platform::utf8Left(field->asString(), kIdChars));
    if (id == lastInfoId_ && !force)
        return;
    // Switched off, the owner's line is emptied, also when F4 forces it.
    if (OnInfoLine)
        OnInfoLine(infoLineOn ? id : std::string());
    // Kept even with the line off, so after switching it on the same row is reported only with
    // force.
    lastInfoId_ = id;
}

void RowSync::resetForShow()
{
    lastInfoId_.clear();
}

} // namespace vendrok::app
