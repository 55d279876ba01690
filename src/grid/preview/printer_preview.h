#pragma once

#include "grid/preview/virtual_printer.h"
#include "platform/ui/print/page_recording.h"
#include "platform/ui/print/print_device.h"

#include <functional>

namespace vendrok::grid {

class TPreviewBox;

// The printer the grid prints on: it records every page, tells its preview
// box about each finished page (so the preview opens on page 1 while later
// pages are still being drawn), and replays pages on a real printer or into
// a PDF file on request. It measures as its own printer, or as the fixed
// 600-dpi sheet when none is installed.
class TPrinterPreview final : public TVirtualPrinter {
public:
    using Notify = std::function<void()>;

    TPrinterPreview() = default;

    bool Aborted() const override { return aborted_; }
    QPainter* Canvas() override;
    ui::TPrinterCapabilities Capabilities() const override { return device_.capabilities(); }
    QStringList Fonts() const override { return ui::PrintDevice::fonts(); }
    int Copies() const override { return device_.copies(); }
    bool Landscape() const override { return device_.landscape(); }
    int PageHeight() const override { return metrics().pageHeight; }
    int PageWidth() const override { return metrics().pageWidth; }
    int PageNumber() const override { return pageNumber_; }
    bool Printing() const override { return printing_; }
    QString Title() const override { return device_.title(); }
    int FullPageWidth() const override { return metrics().fullPageWidth(); }
    int FullPageHeight() const override { return metrics().fullPageHeight(); }
    int PrinterIndex() const override { return device_.printerIndex(); }
    QStringList Printers() const override { return device_.printers(); }
    int ResolutionX() const override { return metrics().dpiX; }
    int ResolutionY() const override { return metrics().dpiY; }
    void SetPrinterIndex(int index) override { device_.setPrinterIndex(index); }
    void SetCopies(int copies) override { device_.setCopies(copies); }
    void SetLandscape(bool landscape) override { device_.setLandscape(landscape); }
    void SetTitle(const QString& title) override { device_.setTitle(title); }
    void Abort() override { aborted_ = true; }
    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;

    // Draws recorded page N (from 1) at the canvas's origin.
    void DrawPage(QPainter& canvas, int page) const { pages_.play(canvas, page); }
    // Pages recorded, the one being drawn included.
    int RecordedPages() const { return pages_.pageCount(); }
    const ui::PageRecording& pages() const { return pages_; }
    ui::PrintDevice& device() { return device_; }
    const ui::PrintDevice& device() const { return device_; }
    // The page measures of the current (or last) document.
    ui::PageMetrics metrics() const
    {
        return printing_ || pages_.pageCount() ? pages_.metrics() : device_.metrics();
    }

    // Handed to the box when a document ends: what the preview's
    // printer-setup button runs, and the object it belongs to.
    Notify OnPrinterSetupDialog;
    const void* PrinterSetupOwner = nullptr;

    TPreviewBox* PreviewBox = nullptr;

private:
    ui::PrintDevice device_;
    ui::PageRecording pages_;
    QPainter* canvas_ = nullptr;
    bool aborted_ = false;
    bool printing_ = false;
    int pageNumber_ = 0;
};

} // namespace vendrok::grid
