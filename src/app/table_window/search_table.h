#pragma once

#include "app/table_window/table_column.h"
#include "controls/memory_table/ex_memory_data.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vendrok::app {

// The kind code of CS_SetField.
enum class SearchFieldKind : int {
    Text = 1,
    Float = 2,
    Integer = 3,
    Smallint = 4,
    Boolean = 5,
    Largeint = 6
};

// Bits of the STYLE field of every record.
namespace style_bits {
inline constexpr int Group = 1;
inline constexpr int Element = 2;
inline constexpr int Marked = 4;
inline constexpr int Subgroup = 8;
inline constexpr int PathRow = 16;
} // namespace style_bits

// How a showing ended (ResultChosen).
enum class PickResult : std::uint8_t { None = 0, Picked = 1, Escaped = 2, PickedWithCtrl = 3 };

// One group record, kept for the group tree.
struct SearchNode {
    std::string ID, PARENTID, CODE, DESCR;
    bool marked = false;
    std::vector<platform::FieldValue> values;
};

// The node of the group record the table stands on: its ID, PARENTID and
// CODE cut to 20 characters, DESCR to 120, its mark, and every field's value.
SearchNode groupNodeOf(platform::DataSet& table);

// The data side of a table window, without widgets: the in-memory table with
// its automatic ID, PARENTID and STYLE fields, the columns as plain data, the
// loading interface in the order an owner calls it, the remembered position,
// the picked record, sorting, counting and summing, and the grid layout file.
// The window derives from it and supplies what needs a screen (the host
// operations at the end).
class SearchTable {
public:
    SearchTable();
    virtual ~SearchTable();
    SearchTable(const SearchTable&) = delete;
    SearchTable& operator=(const SearchTable&) = delete;

    controls::TExMemoryData& Tbl() { return tbl_; }
    const std::vector<TableColumn>& columns() const { return columns_; }
    std::vector<TableColumn>& columns() { return columns_; }

    // ---- Loading interface, in the order an owner calls it ----
    void SetReferenceName(const std::string& name);
    void ResetTable();
    void CS_SetField(const std::string& fieldName, int size, SearchFieldKind kind,
                     platform::Alignment alignment, const std::string& title,
                     const std::string& displayFormat);
    // Kind codes as the callers pass them (any other code is refused).
    void CS_SetField(const std::string& fieldName, int size, int kind, platform::Alignment alignment,
                     const std::string& title, const std::string& displayFormat);
    void SetDataFile(const std::string& name);
    void BeginLoad(int count);
    // After the owner appended, filled and posted one record.
    void AddRecord();
    void EndProgress();
    // Whether the table may be shown; the first failing check is reported.
    bool CheckBD();

    // ---- Position and result ----
    void SavePosition();
    void RestorePosition();
    void SetResultFromCurrent();
    bool FieldExists(const std::string& name) const;

    // ---- Sorting ----
    // Sorts by the field (Up ascending, Down descending, None back to the
    // loading order), always comparing texts case-sensitively; then the
    // group nodes are taken again in the new order (tableSorted). The window
    // shows that it sorts while it does (sortStarting, sortEnded).
    void SortTable(const std::string& fieldName, SortMarker marker);
    // The same sort, without saying so (the caller says what it does).
    void orderRecords(const std::string& fieldName, SortMarker marker);
    // A click on a column title: its marker goes none -> down -> up -> none,
    // the other columns lose theirs, the table is sorted and the current
    // record kept.
    void TitleBtnClick(int columnIndex);

    // ---- Hiding, showing and fitting columns ----
    struct TitleMenuItem {
        std::string caption; // "-" for a separator
        int image = -1;
        int tag = 0; // the column, or kShowAllColumns
    };
    static constexpr int kShowAllColumns = 99999;
    // The title row's menu: hide the column under the pointer, show each
    // hidden column, and show them all when that makes the menu long.
    std::vector<TitleMenuItem> TitleMenuItems(int columnUnderPointer) const;
    // Hides the column unless it is the last one shown. When it was the
    // searched column, gives the next shown column to search instead.
    std::optional<int> HideColumn(int columnIndex);
    // A column, or every column the owner does not keep hidden.
    void ShowColumn(int tag);
    // The width that shows every value of the column ("_" and the trimmed
    // text, as measured), or its title when all values are empty.
    int FitColumnWidth(int columnIndex, const std::function<int(const std::string&)>& measureCell,
                       const std::function<int(const std::string&)>& measureTitle);

    // ---- Settings files ----
    std::filesystem::path prmFilePath() const { return settingsFile("Prm_"); }
    std::filesystem::path dbgFilePath() const { return settingsFile("DBG_"); }
    std::filesystem::path pf9FilePath() const { return settingsFile("PF9_"); }
    // The columns from DBG_<name>.dat; when the file is missing, unreadable
    // or does not give every field a column, the declared columns again.
    void LoadGridLayout();
    // Written whole and atomically; a file that cannot be written is not.
    void SaveGridLayout() const;

    // ---- Counting and summing ----
    // "гр <groups> эл <elements>" over the records the filter lets through,
    // "нет элементов" when there are none; leaves the table at its end.
    std::string CountFoundText();
    // The sum of a column for the status bar, "не верный тип" for a field
    // that cannot be summed; the current record is kept.
    std::string SumColumnText(int columnIndex);
    // The status panel of the sort: the first visible sort-marked column.
    std::string sortPanelText() const;
    const TableColumn* firstSortedColumn() const;

    // ---- State (the names the owners and the other parts use) ----
    int RecordsLoaded = 0;
    std::string DataFolder;
    std::string DisplayName = "Файл не определен!";
    int NodeCount = 0;
    std::vector<SearchNode> Nodes;
    int NodeCapacity = 0;
    bool HierarchyMode = false;
    std::string SavedID;
    bool SavedAtEnd = false;
    std::string LastID, LastParentID;
    int LastStyle = 0;
    std::string UserFolder = "Каталог пользователя не определен!";
    std::string SearchText;
    std::string RefBaseName;
    SortMarker SortMarkerValue = SortMarker::None;
    std::string SortField;
    int ProgressStep = 0;
    bool Loading = false;
    int SearchColumnIndex = -1;
    std::string CaptionText;
    std::string HelpTopic;
    PickResult ResultChosen = PickResult::None;
    std::string ResultID, ResultCode;
    std::filesystem::path BaseFolder;
    bool TreeAvailable = false;
    // 0: Enter never picks; 1: an Enter in the grid that no hook took picks
    // the record; 2: Enter in the search line picks it too (the grid gets
    // an Enter of its own after the focus went there).
    int AllowPick = 0;
    bool ResetStateOnShow = false;
    std::string LocateValue;
    // A key the operator typed before the window showed: with
    // ResetStateOnShow the next showing types it into the search line (and
    // keeps the position where the search puts it); 0 for none.
    char32_t PendingChar = 0;
    std::string LocateField;
    std::string DefaultSearchField;
    std::string HiddenColumns; // "(FIELD)" items of columns kept hidden
    // The next showing puts the default font back on the grid, the tree and
    // the options' sample, whatever the settings files hold.
    bool ResetFontsOnShow = false;
    bool QuietLoad = false;
    bool SkipPlacementFile = false;
    // For very large tables: for one showing the grid stays hidden until the
    // search words have more than 3 letters, export is off and the record
    // number and count panels stay empty.
    bool HiddenGridMode = false;
    bool ShortTree = true;
    int LastWordIndex = -1; // the last search word; -1 without words
    int CurrentRecNo = 0;
    // Shared by both windows: a record without PARENTID was loaded.
    static bool MissingParentID;

    // The folder name a reference name gives: the characters that would
    // make it a path or a name with an extension are dropped.
    static std::string CleanRefName(const std::string& name);
    bool ColumnStartsVisible(int columnIndex) const;

protected:
    // ---- What the window supplies ----
    virtual void ShowSystemError(const std::string& message, const std::string& place) = 0;
    // Rows the grid shows at once (RestorePosition centres on them).
    virtual int visibleRowCount() const = 0;
    // The loading progress window.
    virtual void progressShow(int maximum) = 0;
    virtual void progressAdvance(int recordsLoaded) = 0;
    virtual void progressClose() = 0;
    // BeginLoad changed the captions.
    virtual void loadCaptionsChanged() {}
    // SortTable put the records in a new order (the group tree follows it).
    virtual void tableSorted() {}
    // SortTable begins and ends (the window's busy cursor and its hint).
    virtual void sortStarting() {}
    virtual void sortEnded() {}
    // ResetTable emptied the table (the group tree lets go of its groups).
    virtual void tableReset() {}

    // Runs work (a walk over the records) with the controls suspended and
    // the current record remembered, and puts both back whatever happens.
    template <class Work> void keepingPosition(Work&& work)
    {
        SavePosition();
        tbl_.disableControls();
        struct Resume {
            SearchTable& table;
            ~Resume()
            {
                try {
                    table.RestorePosition();
                } catch (...) {
                }
                table.tbl_.enableControls();
            }
        } resume{*this};
        work();
    }

private:
    std::filesystem::path settingsFile(const char* prefix) const;
    // The declared columns: the snapshot LoadGridLayout falls back to.
    std::vector<TableColumn> rebuiltFromSnapshot(const std::vector<TableColumn>& snapshot) const;
    bool hiddenByOwner(const std::string& fieldName) const;

    controls::TExMemoryData tbl_;
    std::vector<TableColumn> columns_;
    std::mt19937 random_;
};

// The system error box's text.
std::string systemErrorText(const std::string& message, const std::string& place);

} // namespace vendrok::app
