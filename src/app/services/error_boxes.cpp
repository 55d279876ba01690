/*
 * Shows non-modal error boxes that delete themselves once closed. The map holds QPointers, so a
 * box the user dismissed leaves a null entry, which close and closeAll check for and a later show
 * sweeps out.
 */
#include "app/services/error_boxes.h"

#include <QMessageBox>

#include <iterator>

namespace vendrok::app {

ErrorBoxes::~ErrorBoxes()
{
    // Deleted directly, since closing would only post the deletion to an event loop that may have
    // ended.
    for (const auto& [handle, box] : boxes_)
        delete box.data();
}

scale::ErrorBoxHandle ErrorBoxes::show(const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("ErrorBox"));
    // After the modality: setting it gives the box its dialog flags afresh.
    box->setWindowModality(Qt::NonModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    forgetClosed();
    // Counted up before use, so the first box gets a handle other than kNoErrorBox.
    boxes_.emplace(++lastHandle_, box);
    return lastHandle_;
}

void ErrorBoxes::close(scale::ErrorBoxHandle handle)
{
    const auto found = boxes_.find(handle);
    if (found == boxes_.end())
        return;
    if (found->second)
        found->second->close();
    boxes_.erase(found);
}

void ErrorBoxes::closeAll()
{
    for (const auto& [handle, box] : boxes_) {
        if (box)
            box->close();
    }
    boxes_.clear();
}

void ErrorBoxes::forgetClosed()
{
    for (auto it = boxes_.begin(); it != boxes_.end();)
        it = it->second ? std::next(it) : boxes_.erase(it);
}

} // namespace vendrok::app
