#pragma once

#include "platform/ui/print/page_picture.h"

#include <QPainter>

#include <memory>
#include <vector>

namespace vendrok::ui {

// Pages drawn once and replayed for every repaint, zoom and print. One page
// at a time is open for drawing; starting the next one closes it.
class PageRecording {
public:
    explicit PageRecording(const PageMetrics& metrics = PageMetrics::noPrinter()) : metrics_(metrics) {}
    ~PageRecording();
    PageRecording(const PageRecording&) = delete;
    PageRecording& operator=(const PageRecording&) = delete;

    // Drops every page and takes the measures of the pages to come.
    void clear(const PageMetrics& metrics);
    // Closes the open page, if any, and opens a new one; the painter is valid
    // until the next startPage(), finish() or clear().
    QPainter& startPage();
    // Closes the open page.
    void finish();

    bool isOpen() const { return painter_.isActive(); }
    // Pages held, the open one included.
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const PageMetrics& metrics() const { return metrics_; }

    // Draws page `page` (from 1) with its printable area's corner at the
    // painter's origin. Pages outside the recording draw nothing.
    void play(QPainter& painter, int page) const;

private:
    PageMetrics metrics_;
    std::vector<std::unique_ptr<PagePicture>> pages_;
    QPainter painter_;
};

} // namespace vendrok::ui
