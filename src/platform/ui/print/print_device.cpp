/*
 * Replays a page recording through a QPainter on a QPrinter, scaled to the target's printable
 * area. print() picks the target in a fixed order: the PDF path, then a pretended printer's file,
 * then the real printer. Both file routes go through writePdf(), which builds a QPrinter of its
 * own, so printer_ is painted on only for a native job. The pretended names and their output path
 * are statics shared by the PrintDevice objects of the process; while names are pretended,
 * metrics() and capabilities() answer as if there were no printer.
 */
#include "platform/ui/print/print_device.h"

#include "platform/ui/print/page_recording.h"

#include <QFontDatabase>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace vendrok::ui {

void setUpPdf(QPrinter& pdf, const PageMetrics& m, const QString& path, const QString& title);

namespace {

std::optional<QStringList>& printersOverride()
{
    static std::optional<QStringList> names;
    return names;
}

QString& testOutput()
{
    static QString path;
    return path;
}

// Plays the pages on a started printer, each scaled from the recording's
// device pixels to the printer's own.
bool playPages(QPrinter& printer, const PageRecording& pages, int from, int to)
{
    // With three pages recorded, 0 to 9 becomes 1 to 3, while 5 to 9 becomes 5 to 3 and fails
    // here, before a job is started.
    from = std::max(from, 1);
    to = std::min(to, pages.pageCount());
    if (from > to)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    // The recorded page width and height are divisors and must not be zero. A page recorded 4800
    // wide and played on 2400 printable pixels gets a factor of 0.5; the two axes are scaled
    // separately.
    const double sx = double(paint.width()) / pages.metrics().pageWidth;
    const double sy = double(paint.height()) / pages.metrics().pageHeight;
    for (int page = from; page <= to; ++page) {
        // begin() has opened the first sheet already; a newPage() before the first page would
        // leave that sheet blank.
        if (page > from)
            printer.newPage();
        // Without the save and restore the scale would multiply from page to page, as would any
        // state a page leaves on the painter.
        painter.save();
        painter.scale(sx, sy);
        pages.play(painter, page);
        painter.restore();
    }
    return painter.end();
}

} // namespace

PrintDevice::PrintDevice() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (!printersOverride() && !QPrinterInfo::defaultPrinter().isNull())
        printer_->setPrinterName(QPrinterInfo::defaultPrinter().printerName());
}

PrintDevice::~PrintDevice() = default;

void PrintDevice::setInstalledPrintersForTest(std::optional<QStringList> names)
{
    printersOverride() = std::move(names);
}

void PrintDevice::setPrintOutputForTest(const QString& pdfPath)
{
    testOutput() = pdfPath;
}

QStringList PrintDevice::printers() const
{
    if (printersOverride())
        return *printersOverride();
    return QPrinterInfo::availablePrinterNames();
}

int PrintDevice::printerIndex() const
{
    // Gives -1 when the current printer's name is not in the list.
    return printers().indexOf(printer_->printerName());
}

void PrintDevice::setPrinterIndex(int index)
{
    const QStringList names = printers();
    // An index out of range leaves the printer as it was. Pretended names are never handed to the
    // QPrinter, since the system need not know them.
    if (index >= 0 && index < names.size() && !printersOverride())
        printer_->setPrinterName(names[index]);
}

void PrintDevice::setPdfOutput(const QString& path)
{
    pdfPath_ = path;
    // The title is passed as it stands now, but a later setTitle() still counts: print() hands
    // title_ to writePdf() again.
    if (path.isEmpty())
        printer_->setOutputFormat(QPrinter::NativeFormat);
    else
        setUpPdf(*printer_, PageMetrics::noPrinter(), path, title_);
}

PageMetrics PrintDevice::metrics() const
{
    if (!pdfPath_.isEmpty())
        return PageMetrics::noPrinter();
    // A pretended printer has no device behind it: it measures as the
    // no-printer sheet does.
    if (!hasPrinter() || printersOverride())
        return PageMetrics::noPrinter();
    const int dpi = printer_->resolution();
    // The layout includes the orientation, so width and height change places after setLandscape();
    // measures taken before that no longer fit.
    const QPageLayout layout = printer_->pageLayout();
    const QRect paint = layout.paintRectPixels(dpi);
    const QRect full = layout.fullRectPixels(dpi);
    const QRectF paintMm = layout.paintRect(QPageLayout::Millimeter);
    PageMetrics m;
    m.pageWidth = paint.width();
    m.pageHeight = paint.height();
    // The unprintable width is split evenly over both sides: a full width of 4960 with 4760
    // printable gives an offset of 100.
    m.offsetX = (full.width() - paint.width()) / 2;
    m.offsetY = (full.height() - paint.height()) / 2;
    m.dpiX = dpi;
    m.dpiY = dpi;
    m.widthMm = qRound(paintMm.width());
    m.heightMm = qRound(paintMm.height());
    return m;
}

TPrinterCapabilities PrintDevice::capabilities() const
{
    if (printsToPdf() || !hasPrinter() || printersOverride())
        return {};
    // The result is 0x2 for a printer that turns the sheet only, and 0x7 when it also makes
    // copies; copies and collation are offered together or not at all.
    TPrinterCapabilities capabilities = pcOrientation;
    if (printer_->supportsMultipleCopies())
        capabilities |= TPrinterCapabilities(pcCopies) | pcCollation;
    return capabilities;
}

QStringList PrintDevice::fonts()
{
    return QFontDatabase::families();
}

int PrintDevice::copies() const
{
    return printer_->copyCount();
}

void PrintDevice::setCopies(int copies)
{
    // The count lives in the QPrinter only; playPages() plays the range once whatever it is.
    printer_->setCopyCount(copies);
}

bool PrintDevice::landscape() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape;
}

void PrintDevice::setLandscape(bool landscape)
{
    printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrintDevice::print(const PageRecording& pages, int from, int to)
{
    if (!pdfPath_.isEmpty())
        return writePdf(pages, pdfPath_, from, to, title_);
    if (!hasPrinter())
        return false;
    // The pretended printer must be caught before the native job below, or a test would print on
    // paper. Without an output path the job counts as failed.
    if (printersOverride())
        return !testOutput().isEmpty() && writePdf(pages, testOutput(), from, to, title_);
    // printer() hands this object out, so the format and the title are set again right before the
    // job.
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setDocName(title_);
    return playPages(*printer_, pages, from, to);
}

void setUpPdf(QPrinter& pdf, const PageMetrics& m, const QString& path, const QString& title)
{
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    pdf.setResolution(m.dpiX);
    pdf.setDocName(title);
    pdf.setCreator(QStringLiteral("Vendrok"));
    // The sheet of the measures, its unprintable strips as margins, so that
    // the painter's origin is the printable corner as on a printer.
    const auto mm = [](int px, int dpi) { return px * 25.4 / dpi; };
    // 300 pixels at 600 dpi make 300 * 25.4 / 600 = 12.7 mm. ExactMatch keeps the sheet at this
    // size instead of snapping it to a standard one that is nearly the same.
    const QPageSize size(QSizeF(mm(m.fullPageWidth(), m.dpiX), mm(m.fullPageHeight(), m.dpiY)),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const QMarginsF margins(mm(m.offsetX, m.dpiX), mm(m.offsetY, m.dpiY), mm(m.offsetX, m.dpiX),
                            mm(m.offsetY, m.dpiY));
    pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
}

bool writePdf(const PageRecording& pages, const QString& path, int from, int to, const QString& title)
{
    QPrinter pdf(QPrinter::HighResolution);
    // The file takes the recording's own measures, so the scale in playPages() comes out at about
    // 1, apart from rounding through millimetres.
    setUpPdf(pdf, pages.metrics(), path, title);
    return playPages(pdf, pages, from, to);
}

} // namespace vendrok::ui
