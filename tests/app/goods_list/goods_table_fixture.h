#pragma once

#include "app/table_window/db_grid_table_view.h"
#include "app/table_window/tf_search.h"
#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_loader/load_profile.h"
#include "grid/core/db_grid_ex.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vendrok::test {

// Goods 1, 2 and 4: three records, one empty number.
inline constexpr const char* kThreeGoodsLines = "1;1;101;0;Сыр;0;;500;;10;0;3;0;1;\r\n"
                                                "1;2;102;0;Молоко;0;;1250;;5;0;3;0;1;\r\n"
                                                "1;4;104;0;Хлеб;0;;900;;2;0;3;0;1;\r\n";

// Loads the three goods from a data file, as the operator's file load does.
inline void loadThreeGoods(scale::ScaleContext& ctx, const std::filesystem::path& home)
{
    const auto file = home / "goods.txt";
    platform::writeFileAtomically(file.string(), platform::toCp1251(kThreeGoodsLines));
    exchange::LoadDataFile(ctx, file.string(), exchange::kOpenFileLoad);
}

inline grid::TDBGridEx& tableGrid(app::TF_Search& w)
{
    return static_cast<app::DbGridTableView&>(w.grid()).dbGrid();
}

// What the grid shows in a column, row by row, from its own rows; each of
// them must be in view.
inline std::vector<std::string> gridTexts(app::TF_Search& w, const std::string& field)
{
    grid::TDBGridEx& g = tableGrid(w);
    int col = -1;
    for (int i = 0; i < g.Columns().Count(); ++i)
        if (g.Columns()[i].FieldName() == field)
            col = i;
    EXPECT_GE(col, 0) << field;
    std::vector<std::string> texts;
    if (col < 0)
        return texts;
    auto& link = g.DataLink();
    const int saved = link.activeRecord();
    for (int r = 0; r < link.recordCount(); ++r) {
        EXPECT_FALSE(g.CellRect(g.DataToRawColumn(col), r + g.TitleOffset()).isEmpty()) << field << r;
        link.setActiveRecord(r);
        texts.push_back(g.Columns()[col].DisplayText());
    }
    link.setActiveRecord(saved);
    return texts;
}

} // namespace vendrok::test
