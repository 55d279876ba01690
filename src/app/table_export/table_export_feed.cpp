/*
 * Exports a window's table to a spreadsheet by answering the callbacks of a TExcelExport, then
 * logs the outcome in the window. The constructor sets the look and binds the callbacks;
 * Excel1Click takes the column list, runs the export and reports. During the run the callbacks
 * read the table at its current record, so moving to the next record changes what the value and
 * colour callbacks return. The STYLE field of that record decides its mark, fill, border and font.
 * Esc ends the run early through the end-of-data answer.
 */
#include "app/table_export/table_export_feed.h"

#include "app/spreadsheet/busy_cursor.h"
#include "app/spreadsheet/spreadsheet_application.h"
#include "app/spreadsheet/workbook.h"
#include "platform/dataset/data_set.h"

#include <QGuiApplication>
#include <QScreen>

namespace vendrok::app {

namespace {

// The records' kind bits.
constexpr int kGroupRecord = 1;
constexpr int kMarkedRecord = 4;
constexpr std::string_view kStyleField = "STYLE";
constexpr ui::Color kGroupFill = ui::rgbColor(254, 254, 214);

double screenPixelsPerInch()
{
    // Screens exist only under a QGuiApplication; without one, or without a primary screen, 96 is
    // used.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return screen->logicalDotsPerInch();
    return 96;
}

TxlFont fontOf(const char* name, int heightPixels, ui::Color color, int styles, THAlignment alignment)
{
    TxlFont font;
    font.Name = name;
    font.setHeight(heightPixels, screenPixelsPerInch());
    font.Color = color;
    font.Styles = styles;
    font.Alignment = alignment;
    return font;
}

THAlignment alignmentOf(platform::Alignment alignment)
{
    switch (alignment) {
    case platform::Alignment::Left:
        return haLeft;
    case platform::Alignment::Right:
        return haRight;
    case platform::Alignment::Center:
        return haCenter;
    }
    // Reached only by a value outside the enumerators.
    return haLeft;
}

// Puts the window's title and caption back and enables the table's
// controls, however the export ends.
class WindowRestore {
public:
    // Copies the title and caption before GotoNextRecord starts to overwrite them. The window and
    // the table are held by reference and must outlive this object.
    WindowRestore(TableExportWindow& window, platform::DataSet& table)
        : window_(window), table_(table), title_(window.applicationTitle()), caption_(window.caption())
    {
        table_.disableControls();
    }
    ~WindowRestore()
    {
        window_.setApplicationTitle(title_);
        window_.setCaption(caption_);
        table_.enableControls();
    }
    WindowRestore(const WindowRestore&) = delete;
    WindowRestore& operator=(const WindowRestore&) = delete;

private:
    TableExportWindow& window_;
    platform::DataSet& table_;
    std::string title_;
    std::string caption_;
};

} // namespace

// The callbacks capture this, so a copied or moved feed would have them reach the old object.
TableExportFeed::TableExportFeed(TableExportWindow& window) : window_(window)
{
    auto& e = export_;
    e.ConnectTo = ctNewWorkbook;
    e.DataPipe = dpCustom;
    e.StyleColumnWidth = cwAutoFit;
    e.ColumnWidth = 0;
    e.FontHeader = fontOf("MS Sans Serif", 9, ui::clNavy, 0, haCenter);
    e.BorderHeader.Weight = bwThick;
    e.FontTitles = fontOf("Arial", 16, ui::clWindowText, TxlFont::fsBold, haCenter);
    e.FontTitles.WrapText = true;
    // A starting point only: GetCellBackgroundColor changes the size, colour and alignment during
    // the export, while the face and the bold style stay.
    e.FontData = fontOf("MS Sans Serif", 11, ui::clWindowText, TxlFont::fsBold, haRight);
    e.BorderData.LineStyle = blLine;
    e.FontSummary = fontOf("MS Sans Serif", 11, ui::clWindowText, 0, haGeneral);
    // The footer and group fonts are copied here, so a change to FontSummary has to be made above
    // these lines.
    e.FontFooter = e.FontSummary;
    e.FontGroup = e.FontSummary;
    e.SummarySelection = ssNone;
    e.SummaryCalculation = scSUM;
    e.GroupOptions = {false, bsRow, 2};
    e.BlockOfRecords = 1;
    // The export is shown and let go of at once (Excel1Click).
    e.WriteWhileReading = true;
    e.setBeginRowData(3);

    e.OnGetFieldCount = [this](TExcelExport&, int& count) { GetFieldCount(count); };
    e.OnGetFieldName = [this](TExcelExport&, int i, std::string& name) { name = column(i).fieldName; };
    e.OnGetFieldDisplayName = [this](TExcelExport&, int i, std::string& title) { title = column(i).title; };
    e.OnGetFieldDisplayWidth = [this](TExcelExport&, int i, int& width) { width = column(i).width; };
    e.OnGetFieldDataSize = [this](TExcelExport&, int i, int& size) {
        const platform::Field* field = window_.exportTable().findField(column(i).fieldName);
        // A column without a field in the table reports size 0; GetFieldValue leaves its cells
        // empty.
        size = field ? field->size() : 0;
    };
    // Every column is text, so the sheet keeps codes with their leading
    // zeros and never reads a name as a number or a date.
    e.OnGetFieldDataType = [](TExcelExport&, int, platform::FieldType& type) {
        type = platform::FieldType::String;
    };
    e.OnGetFieldVisible = [this](TExcelExport&, int i, bool& visible) { visible = column(i).visible; };
    e.OnGotoFirstRecord = [this](TExcelExport&) { window_.exportTable().first(); };
    e.OnGotoNextRecord = [this](TExcelExport&) { GotoNextRecord(); };
    e.OnGetEOF = [this](TExcelExport&, bool& eof) { GetEOF(eof); };
    e.OnGetFieldValue = [this](TExcelExport&, int i, platform::FieldValue& value) {
        GetFieldValue(i, value);
    };
    e.OnGetCellBackgroundColorEvent = [this](TExcelExport&, const platform::Field* field, ui::Color& color) {
        GetCellBackgroundColor(field, color);
    };
}

void TableExportFeed::Excel1Click()
{
    BusyCursor cursor;
    platform::DataSet& table = window_.exportTable();
    window_.escapePressed(); // a press before the export does not stop it
    stopped_ = false;
    // Put back on every way out, including the early return below and an exception.
    WindowRestore restore(window_, table);
    // Taken before ExportDataset, whose callbacks look columns up in this list by index.
    columns_ = window_.exportColumns();
    export_.Dataset = &table;
    export_.setHeaderText({});
    export_.WorksheetName = window_.displayName();
    export_.ExportDataset();
    // Without a connection there is no result to report, so no line is logged.
    if (!export_.Connected())
        return;
    std::string line = "Экспорт таблицы \"" + window_.displayName() +
                       "\": " + std::to_string(export_.RecordCount()) + " записей" +
                       (stopped_ ? " (прерван Esc)" : "");
    if (const auto* app = export_.application(); app && !app->shownFiles().empty()) {
        const auto& shown = app->shownFiles().back();
        line += ", файл " + shown.path;
        if (!shown.opened)
            line += " (программа для таблиц не открылась, откройте файл сами)";
    }
    // The line holds its own copy of the path and the count by now, so nothing is read from the
    // export after it lets go.
    export_.Disconnect();
    window_.logLine(line);
}

// Also restarts the record counter, so the export has to ask for the field count before it moves
// through the records.
void TableExportFeed::GetFieldCount(int& count)
{
    exportedCount_ = 0;
    count = static_cast<int>(columns_.size());
}

int TableExportFeed::currentStyle() const
{
    const platform::Field* style = window_.exportTable().findField(kStyleField);
    // A table without a STYLE field gives 0: no bit is set and each record counts as plain.
    return style ? style->asInteger() : 0;
}

void TableExportFeed::GetFieldValue(int index, platform::FieldValue& value)
{
    // Set first, so that each early return below leaves an empty text: an unmarked record, an
    // unknown field or a false boolean.
    value = std::string();
    const std::string& name = column(index).fieldName;
    // The mark goes into the STYLE column wherever the user moved it; the
    // other columns keep their own values.
    if (name == kStyleField) {
        // Only the mark's bit counts: styles 4 and 5 give "X", style 1 leaves the cell empty.
        if (currentStyle() & kMarkedRecord)
            value = std::string("X");
        return;
    }
    const platform::Field* field = window_.exportTable().findField(name);
    if (!field)
        return;
    if (field->type() == platform::FieldType::Boolean) {
        if (field->asBoolean())
            value = std::string("V");
        return;
    }
    value = field->displayText();
}

void TableExportFeed::GetEOF(bool& eof)
{
    eof = window_.exportTable().eof();
    // Esc is asked for only while records remain, so a press after the last one does not report
    // the export as interrupted. For the export the stop looks like the ordinary end of the data.
    if (!eof && window_.escapePressed()) {
        eof = true;
        stopped_ = true;
    }
}

void TableExportFeed::GotoNextRecord()
{
    window_.exportTable().next();
    // Counted after the move, so the number shown is that of the records already passed: 1 once
    // the first is done.
    const std::string n = std::to_string(++exportedCount_);
    window_.setApplicationTitle(" " + n + " экспорт");
    window_.setCaption("  " + n + " записей экспортировано в Excel (Esc - прервать)");
    window_.setStatusText(" " + n + " экспорт");
    // The texts change with each record but the repaint is forced on every tenth, 100 times for
    // 1000 records.
    if (exportedCount_ % 10 == 0)
        window_.repaintWindow();
}

// Besides the fill, this sets the border and font that export_ uses for data cells, so it has to
// run before the cell is formatted. These settings last from one call to the next, which is why
// both branches set weight and size: without the else, plain rows after a group would keep its
// medium border and size 10.
void TableExportFeed::GetCellBackgroundColor(const platform::Field* field, ui::Color& color)
{
    const int style = currentStyle();
    if (style & kGroupRecord) {
        color = kGroupFill;
        export_.BorderData.Weight = bwMedium;
        export_.FontData.Size = 10;
    } else {
        export_.BorderData.Weight = bwThin;
        export_.FontData.Size = 8;
    }
    // Tested apart from the group bit, so a style of 5 gets the group's fill and border together
    // with maroon text.
    export_.FontData.Color = (style & kMarkedRecord) ? ui::clMaroon : ui::clWindowText;
    if (!field)
        return;
    for (const auto& c : columns_) {
        if (c.fieldName != field->name())
            continue;
        // The STYLE column and booleans show at most a single letter, "X" or "V", and are centred;
        // other columns follow the alignment given in the column list.
        export_.FontData.Alignment =
            field->name() == kStyleField || field->type() == platform::FieldType::Boolean
                ? haCenter
                : alignmentOf(c.alignment);
        break;
    }
}

} // namespace vendrok::app
