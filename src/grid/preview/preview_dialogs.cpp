/*
 * Runs the print and printer setup dialogs through two replaceable hooks. A set hook answers in
 * place of the Qt dialog; otherwise a modal QPrintDialog works on the device's own QPrinter, so
 * accepted settings land there. Cancelling yields no range, so a caller can tell it from printing
 * everything.
 */
#include "grid/preview/preview_dialogs.h"

#include "platform/ui/print/print_device.h"

#include <QPrintDialog>
#include <QPrinter>

namespace vendrok::grid {

namespace {

PrintDialogFn& printHook()
{
    static PrintDialogFn fn;
    return fn;
}

PrinterSetupFn& setupHook()
{
    static PrinterSetupFn fn;
    return fn;
}

} // namespace

std::optional<PageRangeChoice> runPrintDialog(QWidget* owner, ui::PrintDevice& device, int pageCount)
{
    if (printHook())
        return printHook()(owner, device, pageCount);
    QPrintDialog dialog(&device.printer(), owner);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(1, pageCount);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Every accepted choice other than an explicit page range means the whole document, 1 to
    // pageCount.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange)
        return PageRangeChoice{dialog.fromPage(), dialog.toPage()};
    return PageRangeChoice{1, pageCount};
}

bool runPrinterSetupDialog(QWidget* owner, ui::PrintDevice& device)
{
    if (setupHook())
        return setupHook()(owner, device);
    QPrintDialog dialog(&device.printer(), owner);
    // Replaces the whole option set, so page ranges are not offered here.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogFn setPrintDialogForTest(PrintDialogFn fn)
{
    return std::exchange(printHook(), std::move(fn));
}

PrinterSetupFn setPrinterSetupDialogForTest(PrinterSetupFn fn)
{
    return std::exchange(setupHook(), std::move(fn));
}

QString autoPdfPath()
{
    return qEnvironmentVariable("VENDROK_PRINT_PDF");
}

} // namespace vendrok::grid
