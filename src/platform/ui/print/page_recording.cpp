#include "platform/ui/print/page_recording.h"

#include <QPaintDevice>

// Qt's own default resolution, by which a picture's replay scales itself.
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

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
    // A picture replays scaled by the target's resolution over Qt's default
    // one, as if recorded at the default; ours are recorded at the printer's
    // and must replay one page pixel to one painter unit.
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.scale(double(qt_defaultDpiX()) / device->logicalDpiX(),
                  double(qt_defaultDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, *pages_[page - 1]);
    painter.restore();
}

} // namespace vendrok::ui
