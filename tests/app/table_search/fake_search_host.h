/*
 * Gives search tests a live table wired to a data source and a counting link, so filtering, cursor
 * moves and notifications come from the dataset itself. The constructor opens the table and then
 * connects the link; add posts records, the search works through the overrides, and visibleIds
 * reads back what passes the filter. Both visibleIds and countFoundText walk the one shared
 * cursor, so calling them changes the current record. Counters and recorded texts accumulate until
 * a test resets them.
 */
#pragma once

#include "app/table_search/table_search_host.h"
#include "controls/memory_table/ex_memory_data.h"
#include "platform/dataset/data_link.h"
#include "platform/dataset/data_source.h"

#include <map>
#include <string>
#include <vector>

namespace vendrok::test {

// A table window as the search sees it, over a bare in-memory table of goods
// with the automatic fields: ID, STYLE, PARENTID, CODE, DESCR (the name), PLU
// and PRICE (in kopecks). It records the status texts, repaints and positions asked for.
class FakeSearchHost : public app::TableSearchHost {
public:
    struct Row {
        int id;
        std::string name;
        int plu = 0;
        int price = 0;
        // Bit 2 marks an element. The hierarchy test passes values without it, such as 1 | 16, for
        // groups and for the rows added to the view.
        int style = 2; // an element
        std::string parentId = "0";
    };

    // Counts what the grid would hear from the table.
    class CountingLink : public platform::DataLink {
    public:
        // Filling the table may be heard here as well, so a test zeroes the counters just before
        // the step it measures.
        int changes = 0;
        int scrolls = 0;
        int records = 0;
        void dataSetChanged() override { ++changes; }
        void dataSetScrolled(int) override { ++scrolls; }
        void recordChanged(platform::Field*) override { ++records; }
    };

    FakeSearchHost()
    {
        table.setName("Tbl");
        table.addField("ID", platform::FieldType::Integer);
        table.addField("STYLE", platform::FieldType::Integer);
        table.addField("PARENTID", platform::FieldType::String, 20);
        table.addField("CODE", platform::FieldType::String, 20);
        table.addField("DESCR", platform::FieldType::String, 60);
        table.addField("PLU", platform::FieldType::Integer);
        table.addField("PRICE", platform::FieldType::Integer);
        table.open();
        columns = {{"STYLE", "", true},
                   {"DESCR", "Наименование", true},
                   {"PLU", "PLU", true},
                   {"PRICE", "Цена", true},
                   {"PARENTID", "Группа", false}};
        source.setDataSet(&table);
        link.setDataSource(&source);
    }

    void add(const Row& r)
    {
        table.append();
        table.fieldByName("ID").setAsInteger(r.id);
        table.fieldByName("STYLE").setAsInteger(r.style);
        table.fieldByName("PARENTID").setAsString(r.parentId);
        table.fieldByName("CODE").setAsString("К" + std::to_string(r.id));
        table.fieldByName("DESCR").setAsString(r.name);
        table.fieldByName("PLU").setAsInteger(r.plu);
        table.fieldByName("PRICE").setAsInteger(r.price);
        table.post();
    }

    // IDs of the records the table lets through now, in table order.
    std::vector<int> visibleIds()
    {
        std::vector<int> ids;
        for (table.first(); !table.eof(); table.next())
            ids.push_back(table.fieldByName("ID").asInteger());
        table.first();
        return ids;
    }

    // Gives a position in columns, not a field number: "PLU" yields 2 although it is the sixth
    // field. An unknown name yields -1.
    int columnOf(const std::string& field) const
    {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].fieldName == field)
                return static_cast<int>(i);
        return -1;
    }

    platform::DataSet& searchTable() override { return table; }
    bool windowShowing() const override { return showing; }
    std::vector<app::SearchColumnInfo> searchColumns() const override { return columns; }
    int currentColumn() const override { return current; }
    // Like the grid: a hidden column cannot become current.
    void setCurrentColumn(int index) override
    {
        // The range is tested before the cast and the lookup, so -1 never reaches the vector.
        // Asking for hidden PARENTID, index 4, leaves current as it was.
        if (index >= 0 && index < static_cast<int>(columns.size()) &&
            columns[static_cast<std::size_t>(index)].visible)
            current = index;
    }
    void markSearchColumnTitle(int index) override { markedTitle = index; }
    void setStatusPanelText(int panel, const std::string& text) override
    {
        panels[panel] = text;
        // The map keeps just the latest text per panel; this list also keeps passing ones, such as
        // the counting notice that the result soon replaces.
        panelWrites[panel].push_back(text);
    }
    void highlightFoundWords(const app::FoundWordsHighlight& h) override { highlight = h; }
    void requestRepaint() override { ++repaints; }
    void focusGrid() override { ++gridFocus; }
    void savePosition() override { ++saves; }
    void restorePosition() override { ++restores; }
    void showTimedHint(const std::string& text) override { hints.push_back(text); }
    // Groups and elements among the records the filter lets through.
    std::string countFoundText() override
    {
        // Index 0 counts groups and index 1 elements. The walk ends past the last record and
        // doesn't go back, so the caller has to reposition the table.
        int counts[2] = {0, 0};
        // Any style without bit 2 counts as a group: 1 and 17 go to index 0, 2 to index 1.
        for (table.first(); !table.eof(); table.next())
            ++counts[(table.fieldByName("STYLE").asInteger() & 2) ? 1 : 0];
        if (counts[0] + counts[1] == 0)
            return "нет элементов";
        const std::string groups = counts[0] ? "гр " + std::to_string(counts[0]) : "";
        const std::string elements = counts[1] ? "эл " + std::to_string(counts[1]) : "";
        // The blank is added just when both parts exist: one group and three elements give "гр 1
        // эл 3", three elements alone "эл 3".
        return groups.empty() || elements.empty() ? groups + elements : groups + " " + elements;
    }

    controls::TExMemoryData table;
    platform::DataSource source;
    // Declared after the source and the table, so it is destroyed before them.
    CountingLink link;
    std::vector<app::SearchColumnInfo> columns;
    bool showing = true;
    // Starts on DESCR, the column searched when a hidden one is asked for.
    int current = 1;
    // Neither a column index nor the -1 of a failed lookup, so an untouched value can be told from
    // a real call.
    int markedTitle = -2;
    std::map<int, std::string> panels;
    std::map<int, std::vector<std::string>> panelWrites;
    // What the window was last told to mark.
    app::FoundWordsHighlight highlight;
    int repaints = 0;
    int gridFocus = 0;
    int saves = 0;
    int restores = 0;
    std::vector<std::string> hints;
};

} // namespace vendrok::test
