#pragma once

#include "platform/ui/print/page_metrics.h"
#include "platform/ui/print/printer_capabilities.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPrinter;

namespace vendrok::ui {

class PageRecording;

// A printer of our own over QPrinter: it starts on the system's default
// printer (CUPS) and is independent of every other printer object. With no
// printer installed it still answers the fixed 600-dpi page measures, so pages
// can be laid out and previewed; only printing on paper needs a printer.
class PrintDevice {
public:
    PrintDevice();
    ~PrintDevice();
    PrintDevice(const PrintDevice&) = delete;
    PrintDevice& operator=(const PrintDevice&) = delete;

    // The installed printers; empty when there is none.
    QStringList printers() const;
    bool hasPrinter() const { return !printers().isEmpty(); }
    int printerIndex() const;
    void setPrinterIndex(int index);

    PageMetrics metrics() const;
    // What a job may set on the chosen printer: the orientation, and copies
    // with their collation when the printer makes them itself. A PDF file
    // and a pretended printer take the fixed portrait sheet and one copy, so
    // they offer nothing, as no printer at all does.
    TPrinterCapabilities capabilities() const;
    // The font families a job can print with: every installed one, since a
    // job carries the fonts it uses (also into a PDF file or a recording).
    static QStringList fonts();

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    int copies() const;
    void setCopies(int copies);
    bool landscape() const;
    void setLandscape(bool landscape);

    // Sends what is printed into a PDF file of the fixed 600-dpi sheet
    // instead of the printer (an empty path: back to the printer).
    void setPdfOutput(const QString& path);
    bool printsToPdf() const { return !pdfPath_.isEmpty(); }

    // The printer object itself, for the system's print dialogs.
    QPrinter& printer() { return *printer_; }

    // Plays pages `from` to `to` (from 1, clamped to the recording) on the
    // chosen printer as one job. Returns false when there is nothing to print
    // or no printer to print on.
    bool print(const PageRecording& pages, int from, int to);

    // Tests: pretend these printers are installed (an empty list: none);
    // std::nullopt asks the system again.
    static void setInstalledPrintersForTest(std::optional<QStringList> names);
    // Tests: a pretended printer prints into this PDF file (empty: nowhere).
    static void setPrintOutputForTest(const QString& pdfPath);

private:
    std::unique_ptr<QPrinter> printer_;
    QString title_;
    QString pdfPath_;
};

// Writes pages `from` to `to` of a recording into a PDF file, one sheet per
// page of the recording's measures. Works without any printer. Returns false
// when there is no page in the range or the file cannot be written.
bool writePdf(const PageRecording& pages, const QString& path, int from, int to, const QString& title);

} // namespace vendrok::ui
