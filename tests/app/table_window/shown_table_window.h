#pragma once

#include "app/table_window/tf_search.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace vendrok::test {

// Shows the table window as its owner does, modally, and runs act once it is
// the active window; act, or what the caller adds to it, closes the window.
inline void showTableWindow(app::TF_Search& w, const std::function<void()>& act)
{
    bool ran = false;
    QTimer::singleShot(0, &w, [&] {
        w.activateWindow();
        EXPECT_SOON(QApplication::activeWindow() == &w);
        act();
        ran = true;
    });
    w.ExecuteSearch();
    EXPECT_TRUE(ran);
}

// Adds record id at the top level with the code id, as the goods list does;
// fill sets the fields the window declared beyond the code.
inline void addTopLevelRecord(app::TF_Search& w, int id, int style,
                              const std::function<void(controls::TExMemoryData&)>& fill)
{
    auto& tbl = w.Tbl();
    tbl.append();
    tbl.fieldByName("ID").setAsString(std::to_string(id));
    tbl.fieldByName("PARENTID").setAsString("0");
    tbl.fieldByName("STYLE").setAsInteger(style);
    tbl.fieldByName("CODE").setAsInteger(id);
    fill(tbl);
    tbl.post();
    w.AddRecord();
}

// Loads the window as the goods list does, with a code and a name column:
// records 1..count at the top level, each named nameOf(n).
inline void loadCodesAndNames(app::TF_Search& w, const std::filesystem::path& folder, int count,
                              const std::function<std::string(int)>& nameOf)
{
    w.BaseFolder = folder;
    w.SetReferenceName("CAS_Test");
    w.ResetTable();
    w.CS_SetField("CODE", 6, app::SearchFieldKind::Integer, platform::Alignment::Right, "Код", "");
    w.CS_SetField("DESCR", 56, app::SearchFieldKind::Text, platform::Alignment::Left, "Наименование", "");
    w.SetDataFile("Товары ");
    w.BeginLoad(count);
    for (int i = 1; i <= count; ++i)
        addTopLevelRecord(w, i, app::style_bits::Element, [&](controls::TExMemoryData& tbl) {
            tbl.fieldByName("DESCR").setAsString(nameOf(i));
        });
    w.SetCaption(" Товары");
}

} // namespace vendrok::test
