/*
 * Implements the virtual printer by passing queries and settings to the print device and keeping
 * only the state of the running document. The painter is that state: it is active from a
 * successful BeginDoc to EndDoc, and Canvas, Printing, NewPage and Abort go by it.
 */
#include "grid/preview/plain_printer.h"

#include "platform/ui/control_error.h"
#include "platform/ui/print/print_device.h"

#include <QPrinter>

namespace vendrok::grid {

TPlainPrinter::~TPlainPrinter()
{
    if (painter_.isActive())
        painter_.end();
}

ui::TPrinterCapabilities TPlainPrinter::Capabilities() const
{
    return device_.capabilities();
}

QStringList TPlainPrinter::Fonts() const
{
    return ui::PrintDevice::fonts();
}

int TPlainPrinter::Copies() const
{
    return device_.copies();
}

bool TPlainPrinter::Landscape() const
{
    return device_.landscape();
}

int TPlainPrinter::PageHeight() const
{
    return device_.metrics().pageHeight;
}

int TPlainPrinter::PageWidth() const
{
    return device_.metrics().pageWidth;
}

QString TPlainPrinter::Title() const
{
    return device_.title();
}

int TPlainPrinter::FullPageWidth() const
{
    return device_.metrics().fullPageWidth();
}

int TPlainPrinter::FullPageHeight() const
{
    return device_.metrics().fullPageHeight();
}

int TPlainPrinter::PrinterIndex() const
{
    return device_.printerIndex();
}

QStringList TPlainPrinter::Printers() const
{
    return device_.printers();
}

int TPlainPrinter::ResolutionX() const
{
    return device_.metrics().dpiX;
}

int TPlainPrinter::ResolutionY() const
{
    return device_.metrics().dpiY;
}

void TPlainPrinter::SetPrinterIndex(int index)
{
    device_.setPrinterIndex(index);
}

void TPlainPrinter::SetCopies(int copies)
{
    device_.setCopies(copies);
}

void TPlainPrinter::SetLandscape(bool landscape)
{
    device_.setLandscape(landscape);
}

void TPlainPrinter::SetTitle(const QString& title)
{
    device_.setTitle(title);
    // The printer keeps its own document name, which names the print job, so it is set along with
    // the device's title.
    device_.printer().setDocName(title);
}

void TPlainPrinter::Abort()
{
    // The flag stays set until the next BeginDoc. The painter is not ended here, so EndDoc still
    // has to follow.
    aborted_ = true;
    if (painter_.isActive())
        device_.printer().abort();
}

void TPlainPrinter::BeginDoc()
{
    aborted_ = false;
    // Printing into a PDF file needs no installed printer.
    if (!device_.printsToPdf() && !device_.hasPrinter())
        throw ui::ControlError("Принтер не установлен.");
    if (!painter_.begin(&device_.printer()))
        throw ui::ControlError("Не удалось начать печать.");
    // Reached only once the painter has started; after a failed start the page number keeps its
    // earlier value.
    pageNumber_ = 1;
}

void TPlainPrinter::EndDoc()
{
    if (painter_.isActive())
        painter_.end();
    pageNumber_ = -1;
}

void TPlainPrinter::NewPage()
{
    if (!painter_.isActive())
        return;
    device_.printer().newPage();
    ++pageNumber_;
}

} // namespace vendrok::grid
