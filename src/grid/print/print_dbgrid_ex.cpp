/*
 * Keeps the print settings and the rich texts around one grid, and starts its print runs.
 * ShowPreview points the shared preview's setup button at this object and then calls
 * LayoutGridPages, which counts the run for the whole program, calls the before event, lets
 * GridPrintRun do the pages and calls the after event only if that succeeds. The rich texts stay
 * null until a setter or a non-const getter asks for them.
 */
#include "grid/print/print_dbgrid_ex.h"

#include "grid/preview/preview_box.h"
#include "grid/preview/preview_form.h"
#include "grid/print/grid_print_run.h"
#include "grid/print/print_grid_source.h"
#include "platform/clock.h"

#include <QBuffer>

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

TRichEditStrings& madeOnFirstUse(std::unique_ptr<TRichEditStrings>& text)
{
    if (!text)
        text = std::make_unique<TRichEditStrings>();
    return *text;
}

// The source saves itself and the target loads what it saved, so that
// fonts, colours and paragraphs survive.
void copyRichText(const TRichEditStrings& from, TRichEditStrings& to)
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    from.SaveToStream(stream);
    // Saving leaves the position at the end, so without this the load would find nothing to read.
    stream.seek(0);
    to.LoadFromStream(stream);
}

} // namespace

TRichEditStrings& TPrintDBGridEx::BeforeGridText()
{
    return madeOnFirstUse(beforeGridText_);
}

TRichEditStrings& TPrintDBGridEx::AfterGridText()
{
    return madeOnFirstUse(afterGridText_);
}

const QTextDocument* TPrintDBGridEx::BeforeGridTextIfAny() const
{
    return beforeGridText_ ? &beforeGridText_->document() : nullptr;
}

const QTextDocument* TPrintDBGridEx::AfterGridTextIfAny() const
{
    return afterGridText_ ? &afterGridText_->document() : nullptr;
}

void TPrintDBGridEx::SetBeforeGridText(const TRichEditStrings& text)
{
    copyRichText(text, BeforeGridText());
}

void TPrintDBGridEx::SetAfterGridText(const TRichEditStrings& text)
{
    copyRichText(text, AfterGridText());
}

void TPrintDBGridEx::SetBeforeGridText(const QStringList& lines)
{
    BeforeGridText().LoadFromStrings(lines);
}

void TPrintDBGridEx::SetAfterGridText(const QStringList& lines)
{
    AfterGridText().LoadFromStrings(lines);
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
    // Checked before the preview is touched, so a refused call does not take the setup button away
    // from the component whose run is going on.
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
    // Undoes the count and the flag on each way out, exceptions included; a count left above zero
    // would refuse later runs. Being declared before run, it is destroyed after it.
    struct Done {
        TPrintDBGridEx& c;
        ~Done()
        {
            c.printing_ = false;
            --runsInProgress();
        }
    } done{*this};
    // Comes before the grid check, so the handler can still set or open DBGridEx. A print started
    // from the handler is refused, as this run is already counted.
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
