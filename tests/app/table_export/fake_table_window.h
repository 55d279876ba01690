/*
 * Puts a real in-memory dataset behind the export's window interface, so the rows an export reads
 * come from a live table that a test can filter and sort. The constructor defines the fields and
 * opens the table before add posts any record. Calls that change the title or caption both replace
 * the current text and append it to a list, so a test can check the final state as well as the
 * steps that led to it.
 */
#pragma once

#include "app/table_export/table_export_window.h"
#include "controls/memory_table/ex_memory_data.h"

#include <functional>
#include <string>
#include <vector>

namespace vendrok::test {

// A table window as the export sees it, over a plain in-memory table of
// goods: ID, STYLE, CODE, NAME, PRICE, LOGO (boolean) and NOTE. It records
// what the export shows and answers Esc from a rule the test sets.
class FakeTableWindow : public app::TableExportWindow {
public:
    struct Goods {
        // The feed tests pass 0 for a plain row, 1 for a group, 4 for a marked record and 5 for
        // both at once.
        int style;
        std::string code;
        std::string name;
        std::string price;
        bool logo;
    };

    FakeTableWindow()
    {
        table.setName("Tbl");
        table.addField("ID", platform::FieldType::Integer);
        table.addField("STYLE", platform::FieldType::Integer);
        table.addField("CODE", platform::FieldType::String, 10);
        table.addField("NAME", platform::FieldType::String, 40);
        table.addField("PRICE", platform::FieldType::String, 12);
        table.addField("LOGO", platform::FieldType::Boolean);
        table.addField("NOTE", platform::FieldType::String, 20);
        table.open();
        // NOTE stands hidden between NAME and PRICE, so skipping it must close the gap: PRICE
        // lands in the fourth exported column, not the fifth.
        columns = {{"STYLE", "", 20, true, platform::Alignment::Center},
                   {"CODE", "Код", 60, true, platform::Alignment::Left},
                   {"NAME", "Наименование", 200, true, platform::Alignment::Left},
                   {"NOTE", "Примечание", 80, false, platform::Alignment::Left},
                   {"PRICE", "Цена", 70, true, platform::Alignment::Right},
                   {"LOGO", "Логотип", 40, true, platform::Alignment::Center}};
    }

    void add(const Goods& g)
    {
        table.append();
        table.fieldByName("ID").setAsInteger(++lastId);
        table.fieldByName("STYLE").setAsInteger(g.style);
        table.fieldByName("CODE").setAsString(g.code);
        table.fieldByName("NAME").setAsString(g.name);
        table.fieldByName("PRICE").setAsString(g.price);
        table.fieldByName("LOGO").setAsBoolean(g.logo);
        // Filled in every record, so a leak of the hidden column would show up in the exported
        // rows.
        table.fieldByName("NOTE").setAsString("скрыто");
        table.post();
    }

    std::vector<app::TableExportColumn> exportColumns() const override { return columns; }
    platform::DataSet& exportTable() override { return table; }
    std::string displayName() const override { return name; }
    bool escapePressed() override
    {
        // Counted before the rule runs, so the first ask passes 1; with no rule set the answer is
        // false.
        ++escapeAsks;
        return escapeRule ? escapeRule(escapeAsks) : false;
    }
    std::string applicationTitle() const override { return title; }
    void setApplicationTitle(const std::string& t) override
    {
        title = t;
        titles.push_back(t);
    }
    std::string caption() const override { return windowCaption; }
    void setCaption(const std::string& c) override
    {
        windowCaption = c;
        captions.push_back(c);
        // Runs after the caption is stored, which lets a test raise Esc at an exact record by
        // matching the progress text.
        if (onCaption)
            onCaption(c);
    }
    void setStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void repaintWindow() override { ++repaints; }
    void logLine(const std::string& line) override { log.push_back(line); }

    controls::TExMemoryData table;
    std::vector<app::TableExportColumn> columns;
    std::string name = "Товары";
    std::string title = "Vendrok";
    std::string windowCaption = "Товары в памяти программы";
    std::function<bool(int ask)> escapeRule;
    std::function<void(const std::string&)> onCaption;
    int escapeAsks = 0;
    int repaints = 0;
    int lastId = 0;
    // Restored texts are recorded too: 25 exported records leave 26 captions, the last being the
    // original one.
    std::vector<std::string> titles, captions, statusTexts, log;
};

} // namespace vendrok::test
