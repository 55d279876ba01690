#pragma once

#include "platform/ui/print/page_metrics.h"

#include <QPicture>

namespace vendrok::ui {

// One recorded page. It reports the printer's resolution and page size, so
// fonts and text measured while recording are those of the printer, and the
// page replays unchanged on a printer, a PDF or the screen.
class PagePicture : public QPicture {
public:
    explicit PagePicture(const PageMetrics& metrics) : metrics_(metrics) {}
    const PageMetrics& metrics() const { return metrics_; }

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    PageMetrics metrics_;
};

} // namespace vendrok::ui
