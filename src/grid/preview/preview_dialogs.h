#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vendrok::ui {
class PrintDevice;
}

namespace vendrok::grid {

struct PageRangeChoice {
    int from = 1;
    int to = 1;
};

// The system dialogs the preview opens, behind a seam so tests can answer
// them. The print dialog offers pages 1..pageCount and answers the range to
// print, or nothing when cancelled; the printer setup answers whether it was
// accepted.
using PrintDialogFn =
    std::function<std::optional<PageRangeChoice>(QWidget* owner, ui::PrintDevice&, int pageCount)>;
using PrinterSetupFn = std::function<bool(QWidget* owner, ui::PrintDevice&)>;

std::optional<PageRangeChoice> runPrintDialog(QWidget* owner, ui::PrintDevice& device, int pageCount);
bool runPrinterSetupDialog(QWidget* owner, ui::PrintDevice& device);

// Replace the dialogs (an empty function restores the system's); each
// returns the one set before.
PrintDialogFn setPrintDialogForTest(PrintDialogFn fn);
PrinterSetupFn setPrinterSetupDialogForTest(PrinterSetupFn fn);

// The PDF file every finished document is also written to without asking,
// from the environment variable VENDROK_PRINT_PDF; empty when it is not set.
QString autoPdfPath();

} // namespace vendrok::grid
