#pragma once

#include "platform/ui/print/printer_capabilities.h"

#include <QString>
#include <QStringList>

class QPainter;

namespace vendrok::grid {

// A printer the grid printer draws on without knowing whether the pages go
// to paper or into a recording. Sizes are device pixels; the unprintable
// strip on each side is half the difference of the full and printable sizes.
class TVirtualPrinter {
public:
    virtual ~TVirtualPrinter() = default;

    virtual bool Aborted() const = 0;
    // The canvas of the page being drawn; fetch it again after NewPage.
    virtual QPainter* Canvas() = 0;
    // What a job may set on the printer (copies, orientation, collation).
    virtual ui::TPrinterCapabilities Capabilities() const = 0;
    // The font families the printer prints with.
    virtual QStringList Fonts() const = 0;
    virtual int Copies() const = 0;
    virtual bool Landscape() const = 0;
    virtual int PageHeight() const = 0;
    virtual int PageWidth() const = 0;
    virtual int PageNumber() const = 0;
    virtual bool Printing() const = 0;
    virtual QString Title() const = 0;
    virtual int FullPageWidth() const = 0;
    virtual int FullPageHeight() const = 0;
    virtual int PrinterIndex() const = 0;
    virtual QStringList Printers() const = 0;
    // Resolution of the printer in dots per inch (what a device context
    // answers for its pixels per inch).
    virtual int ResolutionX() const = 0;
    virtual int ResolutionY() const = 0;
    virtual void SetPrinterIndex(int index) = 0;
    virtual void SetCopies(int copies) = 0;
    virtual void SetLandscape(bool landscape) = 0;
    virtual void SetTitle(const QString& title) = 0;
    virtual void Abort() = 0;
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
};

} // namespace vendrok::grid
