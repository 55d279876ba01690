#pragma once

#include "grid/preview/virtual_printer.h"

#include <QPainter>

namespace vendrok::ui {
class PrintDevice;
}

namespace vendrok::grid {

// The virtual printer that draws straight on a printer (or the PDF file it
// was told to print into), page by page, with nothing recorded.
class TPlainPrinter final : public TVirtualPrinter {
public:
    explicit TPlainPrinter(ui::PrintDevice& device) : device_(device) {}
    ~TPlainPrinter() override;

    bool Aborted() const override { return aborted_; }
    QPainter* Canvas() override { return painter_.isActive() ? &painter_ : nullptr; }
    ui::TPrinterCapabilities Capabilities() const override;
    QStringList Fonts() const override;
    int Copies() const override;
    bool Landscape() const override;
    int PageHeight() const override;
    int PageWidth() const override;
    int PageNumber() const override { return pageNumber_; }
    bool Printing() const override { return painter_.isActive(); }
    QString Title() const override;
    int FullPageWidth() const override;
    int FullPageHeight() const override;
    int PrinterIndex() const override;
    QStringList Printers() const override;
    int ResolutionX() const override;
    int ResolutionY() const override;
    void SetPrinterIndex(int index) override;
    void SetCopies(int copies) override;
    void SetLandscape(bool landscape) override;
    void SetTitle(const QString& title) override;
    void Abort() override;
    // Raises ui::ControlError when there is nothing to print on.
    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;

private:
    ui::PrintDevice& device_;
    QPainter painter_;
    bool aborted_ = false;
    int pageNumber_ = 0;
};

} // namespace vendrok::grid
