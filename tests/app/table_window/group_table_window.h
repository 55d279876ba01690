#pragma once

#include "app/group_tree/group_tree_view.h"
#include "app/group_tree/hierarchy_view.h"
#include "app/table_window/db_grid_table_view.h"
#include "app/table_window/table_status_bar.h"
#include "app/table_window/tf_search.h"
#include "grid/core/db_grid_ex.h"
#include "platform/dataset/bookmark.h"
#include "platform/ui/manual_timeline.h"
#include "support/temp_dir.h"
#include "table_window/shown_table_window.h"

#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vendrok::test {

// A table window whose owner offers the group tree, loaded with a small
// hierarchy of groups and elements, in this loading order:
//
//   1 Продукты              (top)
//     2 Молочка             12 Молоко
//       3 Сыры              10 Сыр адыгейский, 11 Сыр российский
//         4 Твёрдые (marked) 13 Пармезан
//         5 Мягкие
//     6 Хлеб
//   7 Напитки               (top) 14 Квас
//
// The window's timers run on a timeline the test moves (ManualTimeline).
class GroupTableWindow : public ::testing::Test {
protected:
    struct Record {
        int id;
        const char* parent;
        int style;
        const char* name;
    };
    static constexpr int kGroup = app::style_bits::Group;
    static constexpr int kElement = app::style_bits::Element;
    static constexpr int kMarked = app::style_bits::Marked;

    static std::vector<Record> hierarchy()
    {
        return {
            {1, "0", kGroup, "Продукты"},
            {2, "1", kGroup, "Молочка"},
            {12, "2", kElement, "Молоко"},
            {3, "2", kGroup, "Сыры"},
            {10, "3", kElement, "Сыр адыгейский"},
            {11, "3", kElement, "Сыр российский"},
            {4, "3", kGroup | kMarked, "Твёрдые"},
            {13, "4", kElement, "Пармезан"},
            {5, "3", kGroup, "Мягкие"},
            {6, "1", kGroup, "Хлеб"},
            {7, "0", kGroup, "Напитки"},
            {14, "7", kElement, "Квас"},
        };
    }

    void load(bool treeAvailable = true)
    {
        w.BaseFolder = dir.path();
        w.SetReferenceName("CAS_Groups");
        w.ResetTable();
        w.CS_SetField("CODE", 6, app::SearchFieldKind::Integer, platform::Alignment::Right, "Код", "");
        w.CS_SetField("DESCR", 60, app::SearchFieldKind::Text, platform::Alignment::Left, "Наименование", "");
        w.SetDataFile("Группы ");
        const auto records = hierarchy();
        w.BeginLoad(static_cast<int>(records.size()));
        auto& tbl = w.Tbl();
        for (const Record& r : records) {
            tbl.append();
            tbl.fieldByName("ID").setAsString(std::to_string(r.id));
            tbl.fieldByName("PARENTID").setAsString(r.parent);
            tbl.fieldByName("STYLE").setAsInteger(r.style);
            tbl.fieldByName("CODE").setAsInteger(100 + r.id);
            tbl.fieldByName("DESCR").setAsString(r.name);
            tbl.post();
            w.AddRecord();
        }
        w.SetCaption(" Группы");
        w.TreeAvailable = treeAvailable;
    }

    // Shows the window and runs act once it is active; act closes it, and
    // when a failed assertion left act early the window closes here.
    void show(const std::function<void()>& act)
    {
        showTableWindow(w, [&] {
            act();
            if (w.isVisible())
                w.close();
        });
    }

    QWidget* grid() { return w.grid().widget(); }
    grid::TDBGridEx& dbGrid() { return static_cast<app::DbGridTableView&>(w.grid()).dbGrid(); }
    app::GroupTreeView* tree() { return w.TreeView1(); }
    QString panel(int index) { return w.StatusBar1()->panelText(index); }
    void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, k, modifiers);
    }

    // "ID/STYLE" of the current row.
    std::string currentRow()
    {
        auto& tbl = w.Tbl();
        if (!tbl.active() || tbl.isEmpty())
            return {};
        return tbl.fieldByName("ID").asString() + "/" + tbl.fieldByName("STYLE").asString();
    }
    // "ID/STYLE" of every row the list shows, in order; the current row stays.
    std::vector<std::string> rows()
    {
        auto& tbl = w.Tbl();
        const platform::Bookmark here = tbl.bookmark();
        std::vector<std::string> shown;
        for (tbl.first(); !tbl.eof(); tbl.next())
            shown.push_back(currentRow());
        tbl.gotoBookmark(here);
        return shown;
    }
    void goTo(const std::string& id) { ASSERT_TRUE(w.Tbl().Locate("ID", platform::FieldValue(id))) << id; }
    // The row of the list (0 the first shown) where the record stands.
    int rowOf(const std::string& id)
    {
        const auto shown = rows();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].substr(0, shown[i].find('/')) == id)
                return static_cast<int>(i);
        ADD_FAILURE() << "no row " << id;
        return -1;
    }
    // The middle of the row's name cell, in the grid viewport's coordinates
    // (the list is short: every row shows).
    QPoint rowPoint(int row)
    {
        const int descr = 2; // STYLE, CODE, DESCR
        return dbGrid().CellRect(dbGrid().DataToRawColumn(descr), row + dbGrid().TitleOffset()).center();
    }

    // The tree's items, depth first: a dot per level, then the text.
    std::vector<std::string> treeLines()
    {
        std::vector<std::string> lines;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            lines.push_back(std::string(static_cast<std::size_t>(depth), '.') + (*it)->text(0).toStdString());
        }
        return lines;
    }
    std::string selectedGroup()
    {
        const app::SearchNode* node = tree()->nodeOf(tree()->currentItem());
        return node ? node->ID : std::string();
    }
    // A paint of the grid, as a move of the current row brings one.
    void paintGrid() { dbGrid().viewport()->repaint(); }

    ui::ManualTimeline time; // made first: the window's timers run on it
    TempDir dir;
    app::TF_Search w{QStringLiteral("F_Groups")};
};

} // namespace vendrok::test
