#include "platform/ui/print/page_recording.h"

namespace vendrok::ui {

PageRecording::~PageRecording()
{
    finish();
}

void PageRecording::clear(const PageMetrics& metrics)
{
    finish();
    pages_.clear();
    metrics_ = metrics;
}

QPainter& PageRecording::startPage()
{
    finish();
    pages_.push_back(std::make_unique<PagePicture>(metrics_));
    painter_.begin(pages_.back().get());
    return painter_;
}

void PageRecording::finish()
{
    if (painter_.isActive())
        painter_.end();
}

void PageRecording::play(QPainter& painter, int page) const
{
    if (page < 1 || page > pageCount())
        return;
    // The open page is not complete yet; a QPicture only holds what was
    // drawn once its painter has ended.
    if (page == pageCount() && isOpen())
        return;
    painter.drawPicture(0, 0, *pages_[page - 1]);
}

} // namespace vendrok::ui
