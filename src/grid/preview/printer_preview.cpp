/*
 * Records a document page by page and reports its start, finished pages and end to the preview
 * box, if one is set; NewPage and EndDoc do nothing outside a document.
 */
#include "grid/preview/printer_preview.h"

#include "grid/preview/preview_box.h"

#include <QPainter>

namespace vendrok::grid {

QPainter* TPrinterPreview::Canvas()
{
    return canvas_;
}

void TPrinterPreview::BeginDoc()
{
    pages_.clear(device_.metrics());
    canvas_ = &pages_.startPage();
    pageNumber_ = 1;
    aborted_ = false;
    printing_ = true;
    if (PreviewBox)
        PreviewBox->documentStarted();
}

void TPrinterPreview::NewPage()
{
    if (!printing_)
        return;
    canvas_ = &pages_.startPage();
    ++pageNumber_;
    // The count includes the page just started: opening page 2 reports 1 finished.
    if (PreviewBox)
        PreviewBox->pageFinished(pages_.pageCount() - 1);
}

void TPrinterPreview::EndDoc()
{
    if (!printing_)
        return;
    pages_.finish();
    canvas_ = nullptr;
    pageNumber_ = -1;
    printing_ = false;
    // Cleared before the box is told, so the next document cannot inherit this setup handler.
    Notify setup = std::move(OnPrinterSetupDialog);
    OnPrinterSetupDialog = nullptr;
    const void* owner = PrinterSetupOwner;
    PrinterSetupOwner = nullptr;
    if (PreviewBox)
        PreviewBox->documentEnded(pages_.pageCount(), std::move(setup), owner);
}

} // namespace vendrok::grid
