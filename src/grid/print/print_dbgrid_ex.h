#pragma once

#include "grid/print/page_colontitle.h"
#include "grid/print/page_params.h"
#include "grid/print/print_macros.h"
#include "grid/print/print_options.h"
#include "grid/print/rich_edit_strings.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QTextDocument;

namespace vendrok::platform {
class Clock;
}

namespace vendrok::grid {

class PrintGridSource;
class TVirtualPrinter;

// Prints the rows of one grid, with page header and footer, on a virtual
// printer (normally into the shared preview). One exists per table window.
class TPrintDBGridEx {
public:
    using Event = std::function<void(TPrintDBGridEx&)>;

    TPrintDBGridEx();
    ~TPrintDBGridEx();
    TPrintDBGridEx(const TPrintDBGridEx&) = delete;
    TPrintDBGridEx& operator=(const TPrintDBGridEx&) = delete;

    PrintGridSource* DBGridEx = nullptr;
    TPrintDBGridExOptions Options;
    TPageParams Page;
    TPageColontitle PageFooter;
    TPageColontitle PageHeader;
    QString PrintFontName;
    QStringList Title;
    Event OnAfterPrint;
    Event OnBeforePrint;
    // Replaces the built-in page setup behind the preview's setup button.
    Event OnPrinterSetupDialog;

    // Rich texts printed before the grid's rows and after them, on the
    // pages of the grid (made on first use; empty ones print nothing).
    TRichEditStrings& BeforeGridText();
    TRichEditStrings& AfterGridText();
    const QTextDocument* BeforeGridTextIfAny() const;
    const QTextDocument* AfterGridTextIfAny() const;
    // Copies the text with its formatting, through its RTF.
    void SetBeforeGridText(const TRichEditStrings& text);
    void SetAfterGridText(const TRichEditStrings& text);
    // A plain list's lines become plain paragraphs; a list that holds RTF
    // gives the formatted text.
    void SetBeforeGridText(const QStringList& lines);
    void SetAfterGridText(const QStringList& lines);
    // The rich texts as a stored component keeps them: the binary stream
    // properties "BeforeGridText_Data" and "AfterGridText_Data", each what
    // its list saves to a stream, and only for a list that holds a line.
    // Empty when there is nothing to write.
    std::string WriteStreamProperties() const;
    // Reads what WriteStreamProperties wrote: each list loads its property's
    // stream; a text without it is left as it is. The reason when the text
    // cannot be read (both texts then stay), else empty.
    std::string ReadStreamProperties(std::string_view text);

    TMeasureUnits Units() const { return units_; }
    // Switching the unit converts the four margins.
    void SetUnits(TMeasureUnits units);

    // Lays the grid out in the shared preview and shows it. Refused (false)
    // while a print run is going on anywhere.
    bool ShowPreview();
    // The print run on any virtual printer. Returns whether a document was
    // printed to its end. A layout that leaves no room for rows raises
    // ui::ControlError; an abort stops silently.
    bool LayoutGridPages(TVirtualPrinter& printer);

    bool isPrinting() const { return printing_; }
    // Any component's run in progress (there is one preview for all).
    static bool anyPrinting();

    PageMacros& macros() { return macros_; }
    // The clock the dates and times of the macros come from.
    void setClock(const platform::Clock* clock) { clock_ = clock; }
    const platform::Clock& clock() const;

private:
    TMeasureUnits units_ = TMeasureUnits::MM;
    PageMacros macros_;
    const platform::Clock* clock_ = nullptr;
    bool printing_ = false;
    std::unique_ptr<TRichEditStrings> beforeGridText_;
    std::unique_ptr<TRichEditStrings> afterGridText_;
};

// Opens the page setup for the component; true when accepted.
bool ShowPageSetupDialog(TPrintDBGridEx& component);
// The built-in printer setup of the preview: page setup, then print again.
void PageSetupAndPreview(TPrintDBGridEx& component);

} // namespace vendrok::grid
