/*
 * Turns the search box's text into a record filter on the host's table. A search step settles the
 * column, splits the text into words and calls setFilter, which looks up the fields and installs
 * acceptRecord; the table then asks that handler about its records. The handler reads the words,
 * the restriction and the hierarchy state live from this object, so a change to them shows only
 * once the table is filtered again. Steps that walk the table suspend its linked controls
 * meanwhile.
 */
#include "app/table_search/context_search.h"

#include "app/table_search/search_words.h"
#include "app/table_search/table_search_host.h"
#include "app/table_window/search_table.h"
#include "platform/dataset/data_set.h"
#include "platform/text_utils.h"

namespace vendrok::app {

namespace {

// The rows the hierarchy view adds for the open group.
constexpr int kStyleAddedRows = style_bits::Subgroup | style_bits::PathRow;

constexpr int kFoundPanel = 1;
constexpr int kColumnPanel = 2;

// Every other type sets searchFieldNumeric_, which decides in acceptRecord what a read error does.
bool isTextField(const platform::Field& field)
{
    return field.type() == platform::FieldType::String || field.type() == platform::FieldType::Memo;
}

// Suspends the table's linked controls for one step, so the grid hears of
// the whole step once.
class ControlsSuspended {
public:
    explicit ControlsSuspended(platform::DataSet& table) : table_(table) { table_.disableControls(); }
    ~ControlsSuspended() { table_.enableControls(); }
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;

private:
    platform::DataSet& table_;
};

} // namespace

ContextSearch::ContextSearch(TableSearchHost& host) : host_(host) {}

ContextSearch::~ContextSearch() = default;

void ContextSearch::searchStep(std::string_view text)
{
    platform::DataSet& table = host_.searchTable();
    ControlsSuspended suspended(table);
    host_.savePosition();
    if (options_.countVariant)
        host_.setStatusPanelText(kFoundPanel, " подсчет... ");
    // setFilter looks up searchFieldName_, so the column has to be settled first.
    prepareSearchColumn();
    host_.setStatusPanelText(kFoundPanel, " найдено: 0 ");

    if (host_.windowShowing()) {
        words_.clear();
        const std::string_view trimmed = platform::trimView(text);
        if (!trimmed.empty()) {
            history_.add(trimmed);
            words_ = splitSearchWords(trimmed);
            setFilter(true);
        } else if (restrictOn_) {
            // The restriction alone filters.
            setFilter(true);
        } else {
            setFilter(false);
            // With the hierarchy on, the filter comes back without words, to hold the open group's
            // rows.
            setFilter(hierarchyMode_);
        }
    }
    host_.setStatusPanelText(kFoundPanel, countFoundText());
    // The walk stops at the end when no element passed, and without a STYLE field the position
    // stays.
    if (treeAvailable && !words_.empty())
        if (const platform::Field* style = table.findField("STYLE"))
            while (!table.eof() && !(style->asLargeInt() & style_bits::Element))
                table.next();
    host_.requestRepaint();
}

void ContextSearch::setFilter(bool on)
{
    highlight_.fontOn = options_.enFontColor;
    highlight_.backOn = options_.enColor;
    // Marking needs a colour, a window on show and words, so a filter by restriction or hierarchy
    // alone marks nothing.
    highlight_.on = (highlight_.fontOn || highlight_.backOn) && host_.windowShowing() && !words_.empty();

    platform::DataSet& table = host_.searchTable();
    if (!on) {
        host_.highlightFoundWords(highlight_);
        table.setFiltered(false);
        host_.searchWordsApplied(words_);
        return;
    }
    // Switching off keeps the words and colours of the last filter.
    highlight_.words = words_;
    highlight_.fontColor = options_.fontColor;
    highlight_.backColor = options_.backColor;
    host_.highlightFoundWords(highlight_);

    // acceptRecord reads these pointers, so they are set before the handler goes in. A missing
    // field leaves a null pointer, which the handler treats case by case.
    searchField_ = searchFieldName_.empty() ? nullptr : table.findField(searchFieldName_);
    idField_ = table.findField("ID");
    styleField_ = table.findField("STYLE");
    parentField_ = table.findField("PARENTID");
    // Installing the handler on a filtered table refreshes it once; an
    // unfiltered one refreshes when the filter goes on.
    table.setOnFilterRecord([this](platform::DataSet& t, bool& accept) { accept = acceptRecord(t); });
    table.setFiltered(true);
    host_.searchWordsApplied(words_);
}

bool ContextSearch::acceptFlat(platform::DataSet&)
{
    // The restriction comes first, and it rejects every record when the table has no ID field.
    if (restrictOn_ && (!idField_ || !restrictIds_.contains(idField_->asString())))
        return false;
    if (words_.empty())
        return true;
    if (!searchField_)
        return false;
    upperCaseInto(searchField_->asString(), upper_);
    return containsEveryWord(upper_, words_);
}

bool ContextSearch::acceptRecord(platform::DataSet& table)
{
    const bool textField = !searchFieldNumeric_;
    try {
        if (hierarchyMode_) {
            // A table without STYLE counts as all elements. With group 5 open, an element whose
            // PARENTID is 8 is rejected and one whose PARENTID is 5 goes on to the word test; a
            // group row passes only as a subgroup or path row, whatever the words and the
            // restriction say.
            const int style = styleField_ ? static_cast<int>(styleField_->asLargeInt()) : style_bits::Element;
            const std::string parent = parentField_ ? parentField_->asString() : std::string();
            if (parent != currentGroupId_ && (style & style_bits::Element))
                return false;
            if (style & style_bits::Group)
                return (style & kStyleAddedRows) != 0;
        }
        return acceptFlat(table);
    } catch (...) {
        // A text field that cannot be read only rejects its record; a
        // number field's fault goes on to the table, which reports it.
        if (textField)
            return false;
        throw;
    }
}

bool ContextSearch::restrictToFound(std::string_view text)
{
    platform::DataSet& table = host_.searchTable();
    const std::string_view trimmed = platform::trimView(text);
    if (trimmed.empty() || !table.filtered())
        return restrictOn_;

    const std::string title = columnTitle(searchColumnIndex_);
    // Searching the same column again starts the description afresh.
    if (platform::upperCase(restrictLabel_).find(platform::upperCase(title)) != std::string::npos)
        restrictLabel_.clear();
    // Narrowing by milk in Name and then by 12 in Code leaves both parts in the label, in that
    // order; narrowing by Name once more leaves only the newest part.
    restrictLabel_ += " '" + title + "'=`" + std::string(trimmed) + "`;";

    // The IDs gather in a local set because the walk itself runs the filter, which still reads
    // restrictIds_. An earlier restriction thus holds during the walk, and the new set can only
    // narrow it.
    std::unordered_set<std::string> found;
    {
        ControlsSuspended suspended(table);
        host_.savePosition();
        platform::Field* id = table.findField("ID");
        for (table.first(); !table.eof(); table.next())
            if (id)
                found.insert(id->asString());
        updateRestrictLabel(searchColumnIndex_);
        host_.restorePosition();
    }
    restrictIds_ = std::move(found);
    // Nothing found, or no ID field, ends the restriction.
    restrictOn_ = !restrictIds_.empty();
    return restrictOn_;
}

void ContextSearch::clearSearch()
{
    words_.clear();
    setFilter(hierarchyMode_);
}

void ContextSearch::showAll()
{
    platform::DataSet& table = host_.searchTable();
    ControlsSuspended suspended(table);
    if (options_.countVariant)
        host_.setStatusPanelText(kFoundPanel, " подсчет... ");
    if (restrictOn_) {
        restrictIds_.clear();
        restrictLabel_.clear();
        restrictOn_ = false;
        updateRestrictLabel(searchColumnIndex_);
    }
    host_.savePosition();
    setFilter(false);
    clearSearch();
    host_.setStatusPanelText(kFoundPanel, countFoundText());
    // Counting ends on the first record, so the position comes back after it.
    host_.restorePosition();
    host_.requestRepaint();
}

void ContextSearch::prepareSearchColumn()
{
    const auto columns = host_.searchColumns();
    const auto count = static_cast<int>(columns.size());
    // A column hidden or gone since it was chosen gives way to the grid's current one, which is
    // checked again below because it can be out of range too.
    if (searchColumnIndex_ < 0 || searchColumnIndex_ >= count ||
        !columns[static_cast<std::size_t>(searchColumnIndex_)].visible)
        searchColumnIndex_ = host_.currentColumn();
    searchFieldName_.clear();
    searchFieldNumeric_ = false;
    if (searchColumnIndex_ < 0 || searchColumnIndex_ >= count)
        return;
    searchFieldName_ = columns[static_cast<std::size_t>(searchColumnIndex_)].fieldName;
    if (const platform::Field* field = host_.searchTable().findField(searchFieldName_))
        searchFieldNumeric_ = !isTextField(*field);
}

bool ContextSearch::setSearchColumn(int index, std::string_view text)
{
    if (index == searchColumnIndex_)
        return false;
    const bool again = !platform::trimView(text).empty();
    host_.savePosition();
    // The old column's filter goes before the switch; searchFieldName_ still names the old field
    // until the next step.
    if (again)
        clearSearch();
    host_.markSearchColumnTitle(-1);
    updateRestrictLabel(index);
    host_.restorePosition();
    return again;
}

std::string ContextSearch::columnTitle(int index) const
{
    const auto columns = host_.searchColumns();
    return index >= 0 && index < static_cast<int>(columns.size())
               ? columns[static_cast<std::size_t>(index)].title
               : std::string();
}

std::string ContextSearch::columnPanelText(int index) const
{
    return " искать в \"" + columnTitle(index) + "\"";
}

void ContextSearch::updateRestrictLabel(int index)
{
    host_.setStatusPanelText(kColumnPanel, columnPanelText(index));
    host_.markSearchColumnTitle(index);
    searchColumnIndex_ = index;
    if (index >= 0)
        host_.setCurrentColumn(index);
}

std::string ContextSearch::columnLabelText() const
{
    std::string label = platform::trim(columnPanelText(searchColumnIndex_)) + ": ";
    if (restrictOn_)
        label += " из: <<" + restrictLabel_ + ">>";
    return label;
}

void ContextSearch::resetForShow()
{
    restrictOn_ = false;
    restrictIds_.clear();
    restrictLabel_.clear();
    searchColumnIndex_ = -1;
}

std::string ContextSearch::countFoundText()
{
    // Leaves before the table is touched, so with counting off the position does not move.
    if (!options_.countVariant)
        return {};
    host_.showTimedHint("подсчет данных...");
    platform::DataSet& table = host_.searchTable();
    // Nests inside the suspension that searchStep and showAll already hold.
    ControlsSuspended suspended(table);
    std::string text = host_.countFoundText();
    // The grid shows the found records from the first one on, not from
    // where the count ended.
    table.first();
    return text;
}

void ContextSearch::setHierarchy(bool on, std::string currentGroupId)
{
    // Only stores the state; a filter call or a search step has to follow for the rows to change.
    hierarchyMode_ = on;
    currentGroupId_ = std::move(currentGroupId);
}

} // namespace vendrok::app
