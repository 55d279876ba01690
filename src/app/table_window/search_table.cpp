/*
 * Builds the in-memory table behind a table window, fills it, and keeps its position, sort order
 * and column layout. Declaring a field through CS_SetField adds to tbl_ and columns_ together,
 * except for ID and PARENTID, which get no column; the layout code counts on that difference of
 * two. A load runs between BeginLoad and EndProgress, with AddRecord copying group records into
 * Nodes, and CheckBD then decides whether the table can be shown. Walks and sorts move the table's
 * single current record, so a position that must survive is saved and restored around them. Work
 * that needs a screen goes through virtual hooks.
 */
#include "app/table_window/search_table.h"

#include "app/table_window/grid_layout_file.h"
#include "platform/atomic_file.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"

#include <exception>
#include <system_error>

namespace vendrok::app {

// One flag serves all tables: BeginLoad clears it, AddRecord sets it and CheckBD reads it, so a
// table has to be checked before another one starts loading.
bool SearchTable::MissingParentID = false;

namespace {

constexpr const char* kPlaceSetField = "ContextSearch \"CS_SetField\"";
constexpr const char* kPlaceAddField = "ContextSearch \"AddField\" ";
constexpr const char* kPlaceSetDbfField = "ContextSearch \"SetDBFField_\"";
constexpr const char* kPlaceCheckBD = "ContextSearch \"CheckBD\"";

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

SearchNode groupNodeOf(platform::DataSet& table)
{
    const auto text = [&table](const char* field, std::size_t limit) {
        const platform::Field* f = table.findField(field);
        return f ? std::string(platform::utf8Left(f->asString(), limit)) : std::string();
    };
    SearchNode node;
    node.ID = text("ID", 20);
    node.PARENTID = text("PARENTID", 20);
    node.DESCR = text("DESCR", 120);
    node.CODE = text("CODE", 20);
    const platform::Field* style = table.findField("STYLE");
    node.marked = style && !style->isNull() && (style->asLargeInt() & style_bits::Marked) != 0;
    // Stored in field order, so values[i] belongs to table.field(i) only while the field list
    // stays the same.
    node.values.reserve(static_cast<std::size_t>(table.fieldCount()));
    for (int i = 0; i < table.fieldCount(); ++i)
        node.values.push_back(table.field(i).value());
    return node;
}

std::string systemErrorText(const std::string& message, const std::string& place)
{
    return "Системная ошибка!\n" + message + "\n       при исполнении:\n" + place +
           "\n\nразработчик: vendrok-support@example.org";
}

SearchTable::SearchTable() : random_(std::random_device{}())
{
    tbl_.setName("Tbl");
}

SearchTable::~SearchTable() = default;

// "a.b/c" gives "abc". Going byte by byte works for UTF-8 too, because no byte of a multi-byte
// character equals an ASCII one.
std::string SearchTable::CleanRefName(const std::string& name)
{
    std::string clean;
    for (char c : name)
        if (c != '.' && c != '\\' && c != ':' && c != '/')
            clean += c;
    return clean;
}

// Needs UserFolder from SetReferenceName and RefBaseName from SetDataFile, so both calls come
// before any use of a settings file. The base name goods with the prefix DBG_ gives DBG_goods.dat.
std::filesystem::path SearchTable::settingsFile(const char* prefix) const
{
    return std::filesystem::path(UserFolder) / (prefix + RefBaseName + ".dat");
}

// ---- Loading interface -------------------------------------------------------

void SearchTable::SetReferenceName(const std::string& name)
{
    const std::string reference = name.empty() ? std::string("неизвестный") : name;
    UserFolder = (BaseFolder / CleanRefName(reference)).string() + "/";
    std::error_code ignored;
    // Creates the last folder level only, so BaseFolder must exist already. A failure is dropped
    // here; CheckBD reports the folder if it is absent.
    std::filesystem::create_directory(UserFolder, ignored);
}

// Leaves the table without fields, so the next CS_SetField creates the automatic ones again. The
// nodes lose their values, which follow the old field order, but stay in place with NodeCount
// until BeginLoad. tableReset runs last, when everything is already emptied.
void SearchTable::ResetTable()
{
    tbl_.close();
    tbl_.setFiltered(false);
    tbl_.clearFields();
    for (SearchNode& node : Nodes)
        node.values.clear();
    columns_.clear();
    tableReset();
}

// The enum has a fixed underlying type of int, so casting any code is well defined, and an unknown
// one reaches the default branch of the switch.
void SearchTable::CS_SetField(const std::string& fieldName, int size, int kind, platform::Alignment alignment,
                              const std::string& title, const std::string& displayFormat)
{
    CS_SetField(fieldName, size, static_cast<SearchFieldKind>(kind), alignment, title, displayFormat);
}

// Adds one field and its column. The first call finds no fields and creates the automatic ones;
// later calls are checked for a repeated name or title. A refusal is reported through
// ShowSystemError, not thrown.
void SearchTable::CS_SetField(const std::string& fieldName, int size, SearchFieldKind kind,
                              platform::Alignment alignment, const std::string& title,
                              const std::string& displayFormat)
{
    EndProgress();
    // Names are stored in upper case; the duplicate test, FieldExists and CheckBD compare exactly
    // and depend on it.
    const std::string name = platform::upperCase(fieldName);
    if (tbl_.fieldCount() > 0) {
        for (int i = 0; i < tbl_.fieldCount(); ++i)
            if (tbl_.field(i).name() == name) {
                ShowSystemError("Поле " + inQuotes(name) + " уже существует!", kPlaceSetField);
                return;
            }
        for (const TableColumn& column : columns_)
            if (platform::trim(column.title) == platform::trim(title)) {
                ShowSystemError("Заголовок поля " + inQuotes(title) + " уже существует!", kPlaceSetField);
                return;
            }
    } else {
        columns_.clear();
        tbl_.close();
        // ID and PARENTID get no column, STYLE does. One more field without a column would make
        // LoadGridLayout reject every saved layout.
        tbl_.addField("ID", platform::FieldType::String, 20);
        tbl_.addField("PARENTID", platform::FieldType::String, 20);
        tbl_.addField("STYLE", platform::FieldType::Smallint);
        TableColumn style;
        style.fieldName = "STYLE";
        style.title = "гр эл";
        style.titleButton = false;
        style.alignment = platform::Alignment::Center;
        style.SetStyleColumn();
        columns_.push_back(style);
    }

    platform::FieldType type{};
    std::string format = platform::trimView(displayFormat).empty() ? std::string() : displayFormat;
    switch (kind) {
    case SearchFieldKind::Text:
        type = platform::FieldType::String;
        format.clear();
        break;
    case SearchFieldKind::Float:
        type = platform::FieldType::Float;
        // Size is the number of decimals here: 2 gives "0.00" and 0 gives "0". A format given by
        // the owner takes precedence.
        if (format.empty())
            format = size == 0 ? std::string("0") : "0." + std::string(static_cast<std::size_t>(size), '0');
        break;
    case SearchFieldKind::Integer:
        type = platform::FieldType::Integer;
        break;
    case SearchFieldKind::Smallint:
        type = platform::FieldType::Smallint;
        break;
    case SearchFieldKind::Boolean:
        type = platform::FieldType::Boolean;
        format.clear();
        break;
    case SearchFieldKind::Largeint:
        type = platform::FieldType::Largeint;
        break;
    default:
        ShowSystemError("Такого типа поля не существует!", kPlaceAddField);
        return;
    }
    // The field is added before the column, so if addField throws, no column is left naming a
    // field that does not exist.
    try {
        const int fieldSize = kind == SearchFieldKind::Text || kind == SearchFieldKind::Float ? size : 0;
        platform::Field& field = tbl_.addField(name, type, fieldSize);
        field.setDisplayFormat(format);
        field.setAlignment(alignment);
        TableColumn column;
        column.fieldName = name;
        column.title = title;
        column.alignment = alignment;
        columns_.push_back(column);
    } catch (const std::exception& e) {
        ShowSystemError(e.what(), kPlaceSetDbfField);
    }
}

// An existing file base/goods.v2.dat sets DataFolder to base and RefBaseName to goods, cut at the
// first dot. Otherwise the whole name becomes the base name and DataFolder keeps its earlier
// value.
void SearchTable::SetDataFile(const std::string& name)
{
    DisplayName = name;
    const std::filesystem::path path(name);
    std::error_code ec;
    const bool folderExists =
        path.has_parent_path() ? std::filesystem::is_directory(path.parent_path(), ec) : true;
    if (folderExists && std::filesystem::is_regular_file(path, ec)) {
        DataFolder = path.parent_path().string();
        const std::string file = path.filename().string();
        RefBaseName = file.substr(0, file.find('.'));
    } else {
        RefBaseName = name;
    }
}

// Empties the table and opens a load. QuietLoad must be set before this call and while no other
// load is running, because EndProgress clears it at the end of each load.
void SearchTable::BeginLoad(int count)
{
    EndProgress();
    RecordsLoaded = 0;
    NodeCount = 0;
    // Makes the first group record size Nodes afresh. Entries past NodeCount may still hold older
    // groups and must not be read.
    NodeCapacity = 0;
    MissingParentID = false;
    tbl_.close();
    tbl_.setFiltered(false);
    tbl_.open(); // a closed table holds no records
    tbl_.disableControls();
    Loading = true;
    loadCaptionsChanged();
    if (!QuietLoad) {
        progressShow(count + 10);
        ProgressStep = static_cast<int>(random_() % 100) + 300;
    }
}

// Reads the record the table stands on, so call it after posting and before the table moves.
// Outside a load it does nothing.
void SearchTable::AddRecord()
{
    if (!Loading)
        return;
    const int style = tbl_.fieldByName("STYLE").asInteger();
    if (style & style_bits::Group) {
        ++NodeCount;
        // Room grows once the count reaches it: the first group makes 500 entries, the 500th makes
        // 1000, so a spare entry always follows the last node.
        if (NodeCapacity <= NodeCount) {
            NodeCapacity += 500;
            Nodes.resize(static_cast<std::size_t>(NodeCapacity));
        }
        Nodes[static_cast<std::size_t>(NodeCount - 1)] = groupNodeOf(tbl_);
    }
    if (tbl_.fieldByName("PARENTID").isNull())
        MissingParentID = true;
    ++RecordsLoaded;
    // The remainder is taken of the total, not of the records since the last refresh: a step of
    // 350 fires at record 350, and a following step of 520 fires at 520. Testing for a positive
    // step first avoids a division by zero.
    if (!QuietLoad && ProgressStep > 0 && RecordsLoaded % ProgressStep == 0) {
        ProgressStep = static_cast<int>(random_() % 100) + 500;
        progressAdvance(RecordsLoaded);
    }
}

// Does nothing unless a load is running, so CS_SetField and BeginLoad can call it freely.
// QuietLoad is read before it is cleared, since a quiet load never opened the progress window.
void SearchTable::EndProgress()
{
    if (!Loading)
        return;
    if (!QuietLoad)
        progressClose();
    if (tbl_.controlsDisabled())
        tbl_.enableControls();
    QuietLoad = false;
    Loading = false;
}

bool SearchTable::CheckBD()
{
    if (tbl_.fieldCount() == 0) {
        ShowSystemError("Не заданы поля БД! Отображение БД не возможно!", kPlaceCheckBD);
        return false;
    }
    // CS_SetField refuses a repeated name, so a count of 2 means that both CODE and DESCR are
    // present.
    int required = 0;
    for (int i = 0; i < tbl_.fieldCount(); ++i)
        if (tbl_.field(i).name() == "CODE" || tbl_.field(i).name() == "DESCR")
            ++required;
    if (required != 2) {
        ShowSystemError("Нет одного из обязательных полей \"CODE\", \"DESCR\"!", kPlaceCheckBD);
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(UserFolder, ec)) {
        ShowSystemError("Указанный каталог " + inQuotes(UserFolder) + " не существует!", kPlaceCheckBD);
        return false;
    }
    if (MissingParentID) {
        ShowSystemError("Имеются записи с не заданным \"PARENTID\"", kPlaceCheckBD);
        return false;
    }
    return true;
}

// ---- Position and result -----------------------------------------------------

void SearchTable::SavePosition()
{
    SavedID.clear();
    if (!tbl_.active())
        return;
    SavedAtEnd = tbl_.eof();
    const platform::Field& id = tbl_.fieldByName("ID");
    if (!id.isNull())
        SavedID = id.asString();
}

void SearchTable::RestorePosition()
{
    if (PendingChar != 0 || !tbl_.active())
        return;
    if (SavedAtEnd) {
        tbl_.last();
    } else if (!tbl_.Locate("ID", platform::FieldValue(SavedID))) {
        tbl_.first();
        // The remembered record was not found. With search words in force, the first element is
        // chosen over the groups before it, and the centring below is skipped.
        if (LastWordIndex >= 0) {
            while (!tbl_.eof() && !(tbl_.fieldByName("STYLE").asInteger() & style_bits::Element))
                tbl_.next();
            return;
        }
    }
    // Stepping down half a page and back brings the following rows into view. moveBy returns the
    // steps really made: with 20 rows but only 3 records below, it goes 3 down and 3 back, not 10.
    const int moved = tbl_.moveBy(visibleRowCount() / 2);
    tbl_.moveBy(-moved);
}

void SearchTable::SetResultFromCurrent()
{
    ResultCode.clear();
    ResultID.clear();
    if (!tbl_.active())
        return;
    if (const platform::Field* code = tbl_.findField("CODE"); code && !code->isNull())
        ResultCode = code->asString();
    if (const platform::Field* id = tbl_.findField("ID"); id && !id->isNull())
        ResultID = id->asString();
}

// Blanks are trimmed but the case is kept, so the name has to be given in upper case, as
// CS_SetField stores it.
bool SearchTable::FieldExists(const std::string& name) const
{
    const std::string wanted = platform::trim(name);
    for (int i = 0; i < tbl_.fieldCount(); ++i)
        if (tbl_.field(i).name() == wanted)
            return true;
    return false;
}

// The brackets make the match whole: "(CODE)" is not found in "(BARCODE)", where a bare CODE would
// be.
bool SearchTable::hiddenByOwner(const std::string& fieldName) const
{
    return HiddenColumns.find("(" + fieldName + ")") != std::string::npos;
}

bool SearchTable::ColumnStartsVisible(int columnIndex) const
{
    return columnIndex >= 0 && columnIndex < static_cast<int>(columns_.size()) &&
           !hiddenByOwner(columns_[static_cast<std::size_t>(columnIndex)].fieldName);
}

// ---- Sorting -----------------------------------------------------------------

void SearchTable::SortTable(const std::string& fieldName, SortMarker marker)
{
    if (!tbl_.active())
        return;
    sortStarting();
    // The destructor runs even when the sort throws, so sortStarting is always matched by
    // sortEnded.
    struct Ended {
        SearchTable& table;
        ~Ended() { table.sortEnded(); }
    } ended{*this};
    orderRecords(fieldName, marker);
}

void SearchTable::orderRecords(const std::string& fieldName, SortMarker marker)
{
    if (!tbl_.active())
        return;
    if (marker == SortMarker::None)
        tbl_.SortRecords("", false, false);
    else
        tbl_.SortRecords(platform::trim(fieldName), false, marker == SortMarker::Down);
    tableSorted();
}

void SearchTable::TitleBtnClick(int columnIndex)
{
    if (columnIndex < 0 || columnIndex >= static_cast<int>(columns_.size()))
        return;
    TableColumn& clicked = columns_[static_cast<std::size_t>(columnIndex)];
    // Adding 2 modulo 3 steps backwards through the marker values: 0 goes to 2, 2 to 1 and 1 to 0.
    const auto next = static_cast<SortMarker>((static_cast<int>(clicked.sortMarker) + 2) % 3);
    for (TableColumn& column : columns_)
        column.sortMarker = SortMarker::None;
    clicked.sortMarker = next;
    keepingPosition([&] { SortTable(clicked.fieldName, next); });
}

const TableColumn* SearchTable::firstSortedColumn() const
{
    for (const TableColumn& column : columns_)
        if (column.visible && column.sortMarker != SortMarker::None)
            return &column;
    return nullptr;
}

std::string SearchTable::sortPanelText() const
{
    const TableColumn* sorted = firstSortedColumn();
    return sorted ? inQuotes(sorted->title) : std::string(" нет сортировки");
}

// ---- Grid layout file --------------------------------------------------------

std::vector<TableColumn> SearchTable::rebuiltFromSnapshot(const std::vector<TableColumn>& snapshot) const
{
    // Widths and sort markers are not copied and start from the defaults of TableColumn; a column
    // whose field is gone is left out.
    std::vector<TableColumn> rebuilt;
    for (const TableColumn& taken : snapshot) {
        if (!FieldExists(taken.fieldName))
            continue;
        TableColumn column;
        column.fieldName = taken.fieldName;
        column.title = taken.title;
        column.alignment = taken.alignment;
        column.titleButton = taken.titleButton;
        column.visible = !hiddenByOwner(taken.fieldName);
        if (column.isStyle())
            column.SetStyleColumn();
        rebuilt.push_back(column);
    }
    return rebuilt;
}

void SearchTable::LoadGridLayout()
{
    // Supplies the alignment and title buttons, which the file does not hold, and is the fallback
    // when the file yields the wrong number of columns: 7 fields need exactly 5.
    const std::vector<TableColumn> snapshot = columns_;
    std::vector<TableColumn> made;
    const auto bytes = platform::readFile(dbgFilePath().string());
    const auto layout = bytes ? decodeGridLayout(*bytes) : std::nullopt;
    if (layout) {
        for (const GridColumnRecord& record : *layout) {
            if (!FieldExists(record.fieldName))
                continue;
            const std::string name = platform::trim(record.fieldName);
            bool seen = false;
            for (const TableColumn& column : made)
                seen = seen || column.fieldName == name;
            if (seen)
                continue; // one column per field
            TableColumn column;
            column.fieldName = name;
            column.title = record.title;
            column.width = record.width;
            // A column the owner keeps hidden stays hidden even if the file says visible.
            column.visible = record.visible && !hiddenByOwner(name);
            for (const TableColumn& declared : snapshot)
                if (declared.fieldName == name) {
                    column.alignment = declared.alignment;
                    column.titleButton = declared.titleButton;
                }
            if (column.isStyle())
                column.SetStyleColumn();
            made.push_back(column);
        }
    }
    // Every field but ID and PARENTID has a column, or the file is not this table's.
    if (static_cast<int>(made.size()) != tbl_.fieldCount() - 2)
        columns_ = rebuiltFromSnapshot(snapshot);
    else
        columns_ = std::move(made);
}

// The order of columns_ becomes the order in the file, and LoadGridLayout brings it back. Sort
// markers are not written.
void SearchTable::SaveGridLayout() const
{
    std::vector<GridColumnRecord> records;
    for (const TableColumn& column : columns_)
        records.push_back({column.width, column.fieldName, column.title, column.visible});
    platform::writeFileAtomically(dbgFilePath().string(), encodeGridLayout(records));
}

// ---- Counting and summing ----------------------------------------------------

std::string SearchTable::CountFoundText()
{
    int groups = 0;
    int elements = 0;
    if (tbl_.active()) {
        for (tbl_.first(); !tbl_.eof(); tbl_.next()) {
            // A record without the Element bit counts as a group, whatever its other bits are.
            if (tbl_.fieldByName("STYLE").asInteger() & style_bits::Element)
                ++elements;
            else
                ++groups;
        }
    }
    if (groups == 0 && elements == 0)
        return "нет элементов";
    std::string text;
    if (groups > 0)
        text = "гр " + std::to_string(groups);
    if (elements > 0)
        text += " эл " + std::to_string(elements);
    // 3 groups and 12 elements give "гр 3 эл 12"; without groups, the trim removes the blank that
    // starts the element part.
    return platform::trim(text);
}

} // namespace vendrok::app
