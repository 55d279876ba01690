// The table window's group hierarchy and tree, in the real window shown
// offscreen with the tree offered:
//   rebuildView  F6 switching the hierarchy view on around an element three
//                levels down (RebuildView: the added rows of the last view
//                removed, the path and subgroup rows inserted, the hierarchy
//                filter switched on, the row found again), over 10,000 and
//                100,000 records with 1,000 groups, in turns. The figure is
//                per record: the larger's least run over the smaller's over
//                ten, at most 1.2.
//   rowMove      a move of the current row that stays in its group, with the
//                row synchronisation the grid's paint starts (the status panel
//                and the tree following the row), at 100 and at 1,000 groups
//                over the same records, in turns: at most 1.2 apart, and no
//                search of the tree at all (tree_searches counts them).
#include "app/group_tree/group_tree_view.h"
#include "app/group_tree/row_sync.h"
#include "app/table_window/tf_search.h"
#include "qt_bench_main.h"
#include "runs_in_turns.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vendrok;

constexpr int kGroups = 1'000;
constexpr int kSmall = 10'000;
constexpr int kLarge = 100'000;
constexpr int kMoves = 2'000;
constexpr int kMoveRecords = 20'000;

// 1,000 groups in three levels: 10 at the top, 9 under each, 10 under each
// of those; fewer groups keep the first ones of each level in proportion.
struct Group {
    int id;
    int parent;
};

std::vector<Group> groupsOf(int count)
{
    const int top = std::max(1, count / 100);
    const int middle = std::max(1, count * 9 / 100);
    std::vector<Group> groups;
    for (int i = 0; i < count; ++i) {
        const int id = i + 1;
        if (i < top)
            groups.push_back({id, 0});
        else if (i < top + middle)
            groups.push_back({id, 1 + (i - top) % top});
        else
            groups.push_back({id, 1 + top + (i - top - middle) % middle});
    }
    return groups;
}

// A shown table window of `records` records, `groups` of them groups; the
// elements go round the lowest groups one by one (scattered over the table,
// as an owner's list comes), or in runs of one group each (`runs`).
struct GroupWindow {
    test::TempDir dir;
    app::TF_Search w{QStringLiteral("F_Groups")};
    std::vector<int> leaves;

    GroupWindow(int records, int groups, bool runs)
    {
        w.BaseFolder = dir.path();
        w.SetReferenceName("CAS_Groups");
        w.ResetTable();
        w.CS_SetField("CODE", 8, app::SearchFieldKind::Integer, platform::Alignment::Right, "Код", "");
        w.CS_SetField("DESCR", 60, app::SearchFieldKind::Text, platform::Alignment::Left, "Наименование", "");
        w.SetDataFile("Группы ");
        w.BeginLoad(records);
        const auto add = [this](int id, int parent, int style, const std::string& name) {
            auto& tbl = w.Tbl();
            tbl.append();
            tbl.fieldByName("ID").setAsString(std::to_string(id));
            tbl.fieldByName("PARENTID").setAsString(std::to_string(parent));
            tbl.fieldByName("STYLE").setAsInteger(style);
            tbl.fieldByName("CODE").setAsInteger(id);
            tbl.fieldByName("DESCR").setAsString(name);
            tbl.post();
            w.AddRecord();
        };
        std::vector<bool> isParent(static_cast<std::size_t>(groups) + 1, false);
        for (const Group& g : groupsOf(groups))
            isParent[static_cast<std::size_t>(g.parent)] = true;
        for (const Group& g : groupsOf(groups)) {
            add(g.id, g.parent, app::style_bits::Group, "группа " + std::to_string(g.id));
            if (!isParent[static_cast<std::size_t>(g.id)])
                leaves.push_back(g.id);
        }
        const int elements = records - groups;
        const int perLeaf =
            (elements + static_cast<int>(leaves.size()) - 1) / static_cast<int>(leaves.size());
        for (int e = 0; e < elements; ++e) {
            const std::size_t leaf = runs ? static_cast<std::size_t>(e / perLeaf) : e % leaves.size();
            add(1'000'000 + e, leaves[leaf], app::style_bits::Element, "товар " + std::to_string(e));
        }
        w.SetCaption(" Группы");
        w.TreeAvailable = true;
        w.show();
    }

    void goTo(int id) { w.Tbl().Locate("ID", platform::FieldValue(std::to_string(id))); }
};

// Each piece switches the view on from the flat list around the same
// element; the reset (not timed) switches it off again and takes the table
// out of the caches.
TurnCase rebuildCase(int records, int pieces)
{
    const auto g = std::make_shared<GroupWindow>(records, kGroups, false);
    // An element in the middle of the table, three levels down.
    const int element = 1'000'000 + (records - kGroups) / 2;
    return {[g, element] {
                if (g->w.HierarchyMode)
                    g->w.runCommand(app::TableCommand::ToggleHierarchy);
                g->goTo(element);
                evictCaches();
            },
            [g] {
                g->w.runCommand(app::TableCommand::ToggleHierarchy);
                benchmark::DoNotOptimize(g->w.Tbl().recNo());
            },
            pieces};
}

void rebuildView(benchmark::State& state)
{
    const std::vector<TurnCase> cases{rebuildCase(kSmall, kLarge / kSmall), rebuildCase(kLarge, 1)};
    reportTwoSizes(state, leastRunsInTurns(state, cases, 5), kSmall, kLarge, 0.1);
}

// Moves within a run of one group's elements, each as a move in the grid
// makes it: the paint's restart of the synchronisation, then the timer's
// synchronisation itself.
TurnCase moveCase(const std::shared_ptr<GroupWindow>& g)
{
    return {{},
            [g] {
                auto& tbl = g->w.Tbl();
                for (int i = 0; i < kMoves; ++i) {
                    if (i % 2 == 0)
                        tbl.next();
                    else
                        tbl.prior();
                    g->w.rowSync().restartRowSync();
                    g->w.rowSync().syncWithRow();
                }
                benchmark::DoNotOptimize(tbl.recNo());
            },
            1};
}

void rowMove(benchmark::State& state)
{
    std::vector<std::shared_ptr<GroupWindow>> windows;
    for (int groups : {kGroups / 10, kGroups}) {
        auto g = std::make_shared<GroupWindow>(kMoveRecords, groups, true);
        g->w.runCommand(app::TableCommand::ToggleShortTree); // the full tree
        g->goTo(1'000'000 + 1);                              // the second element of the first run
        g->w.rowSync().restartRowSync();
        g->w.rowSync().syncWithRow();
        windows.push_back(std::move(g));
    }
    std::vector<int> searchesBefore;
    for (const auto& g : windows)
        searchesBefore.push_back(g->w.TreeView1()->rowGroupSearches());
    const std::vector<double> least =
        leastRunsInTurns(state, {moveCase(windows[0]), moveCase(windows[1])}, 20);
    int searches = 0;
    for (std::size_t i = 0; i < windows.size(); ++i)
        searches += windows[i]->w.TreeView1()->rowGroupSearches() - searchesBefore[i];
    state.counters["move_us_100_groups"] = least[0] / kMoves * 1e6;
    state.counters["move_us_1000_groups"] = least[1] / kMoves * 1e6;
    state.counters["ratio"] = least[1] / least[0];
    state.counters["tree_searches"] = searches;
}

BENCHMARK(rebuildView)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(rowMove)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(
        argc, argv,
        {{"rebuildView per record, 100,000 over 10,000", "rebuildView", "", 1.2, "ratio"},
         {"rowMove within a group, 1,000 groups over 100", "rowMove", "", 1.2, "ratio"},
         {"rowMove's searches of the tree", "rowMove", "", 0.0, "tree_searches"}});
}
