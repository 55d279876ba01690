#include "grid/print/print_dbgrid_ex.h"

#include "grid/preview/preview_box.h"
#include "grid/preview/preview_form.h"
#include "grid/print/grid_print_run.h"
#include "grid/print/print_grid_source.h"
#include "platform/clock.h"

#include <QTextDocument>

namespace vendrok::grid {

namespace {

// One print run at a time in the whole program: the preview is shared, and
// the events let through during a run must not start another one.
int& runsInProgress()
{
    static int runs = 0;
    return runs;
}

} // namespace

TPrintDBGridEx::TPrintDBGridEx()
{
    Page = TPageParams{};
}

TPrintDBGridEx::~TPrintDBGridEx()
{
    // The preview's setup button must not call into a printer that is gone.
    if (TPreviewFormEx* form = SharedPreviewFormIfMade())
        form->PreviewEx1().forgetSetupOwner(this);
}

namespace {

QTextDocument& madeOnFirstUse(std::unique_ptr<QTextDocument>& text)
{
    if (!text)
        text = std::make_unique<QTextDocument>();
    return *text;
}

} // namespace

QTextDocument& TPrintDBGridEx::BeforeGridText()
{
    return madeOnFirstUse(beforeGridText_);
}

QTextDocument& TPrintDBGridEx::AfterGridText()
{
    return madeOnFirstUse(afterGridText_);
}

// Through the rich text format's own carrier, so that fonts, colours and
// paragraphs survive as the other document holds them.
void TPrintDBGridEx::SetBeforeGridText(const QTextDocument& text)
{
    BeforeGridText().setHtml(text.toHtml());
}

void TPrintDBGridEx::SetAfterGridText(const QTextDocument& text)
{
    AfterGridText().setHtml(text.toHtml());
}

const platform::Clock& TPrintDBGridEx::clock() const
{
    return clock_ ? *clock_ : platform::SystemClock::instance();
}

void TPrintDBGridEx::SetUnits(TMeasureUnits units)
{
    if (units == units_)
        return;
    Page = convertMargins(Page, units);
    units_ = units;
}

bool TPrintDBGridEx::anyPrinting()
{
    return runsInProgress() > 0;
}

bool TPrintDBGridEx::ShowPreview()
{
    if (anyPrinting())
        return false;
    TPrinterPreview& preview = SharedPreviewPrinter();
    preview.OnPrinterSetupDialog = [this] {
        if (OnPrinterSetupDialog)
            OnPrinterSetupDialog(*this);
        else
            PageSetupAndPreview(*this);
    };
    preview.PrinterSetupOwner = this;
    return LayoutGridPages(preview);
}

bool TPrintDBGridEx::LayoutGridPages(TVirtualPrinter& printer)
{
    if (anyPrinting())
        return false;
    ++runsInProgress();
    printing_ = true;
    struct Done {
        TPrintDBGridEx& c;
        ~Done()
        {
            c.printing_ = false;
            --runsInProgress();
        }
    } done{*this};
    if (OnBeforePrint)
        OnBeforePrint(*this);
    if (!DBGridEx || !DBGridEx->isActive())
        return false;
    GridPrintRun run(*this, *DBGridEx, printer);
    if (!run.run())
        return false;
    if (OnAfterPrint)
        OnAfterPrint(*this);
    return true;
}

} // namespace vendrok::grid
