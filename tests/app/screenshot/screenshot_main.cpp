// Shows the program's windows on whatever display there is (Xvfb in
// `make screenshot`) in a fresh program folder and saves each as a PNG, for
// a person to look at: texts fit, nothing overlaps.
#include "app/connection/tf_param.h"
#include "app/goods_deletion/tf_delete_goods.h"
#include "app/goods_editor/tf_chn_goods.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/goods_range/tf_read_goods.h"
#include "app/group_tree/group_tree_view.h"
#include "app/hot_keys/tf_keys_plu.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_icon_port.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/message_range/tf_read_messages.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/scale_settings/tf_setting.h"
#include "app/table_search/search_panel.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/tf_search.h"

#include "app/services/window_services.h"

#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_loader/load_profile.h"
#include "grid/core/db_grid_ex.h"
#include "grid/tooltips/cell_tool_tips.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "scale/records/message_record.h"
#include "scalesim/simulator.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <iterator>
#include <string>

namespace {

bool save(QWidget& window, const QString& path)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(300);
    const bool ok = window.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

// Goods with long names and prices in the thousands and millions.
constexpr const char* kGoodsLines =
    "1;1;101;0;Сыр российский;0;;52990;;10;0;3;0;1;\r\n"
    "1;2;102;0;Молоко 3,2% пастеризованное;0;;8950;;5;0;3;0;1;\r\n"
    "1;4;104;0;Хлеб бородинский;0;;4500;;2;0;3;0;1;\r\n"
    "1;7;2107;0;Колбаса докторская варёная высшего сорта;0;;123456789;;12;0;3;0;1;\r\n"
    "1;12;112;0;Яблоки Голден;0;;15900;;30;0;3;0;1;\r\n";

// Shows a modal window (a table, the preview) and saves its picture once it
// is up.
bool saveModal(const std::function<void()>& open, const QString& path)
{
    bool ok = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (window) {
            // Without a window manager the window keeps its least size; give
            // it the room an operator's screen would.
            window->showNormal();
            window->resize(1200, 640);
        }
        ok = window && save(*window, path);
        if (window)
            window->close();
    });
    open();
    return ok;
}

// The goods table searched for `text`, typed into its search box: the names
// found, with the found words marked.
bool saveSearch(const std::function<void()>& open, const QString& text, const QString& path)
{
    bool ok = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<vendrok::app::TF_Search*>(QApplication::activeModalWidget());
        if (window) {
            window->showNormal();
            window->resize(1200, 640);
            window->Edit1()->setFocus();
            for (const QChar c : text) {
                QTest::sendKeyEvent(QTest::Press, window->Edit1(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, window->Edit1(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            }
            // The search runs after the typing pause; the bound only ends a
            // run whose search never comes.
            ok = QTest::qWaitFor([window] { return !window->searchPanel().search().searchWords().empty(); },
                                 30000) &&
                 save(*window, path);
            window->close();
        }
    });
    open();
    return ok;
}

// The goods table in a narrow window with the mouse resting on a goods name
// cut off in its cell: the screen around the window, with the tooltip that
// shows the whole name.
bool saveTooltip(const std::function<void()>& open, const QString& path)
{
    bool ok = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        auto* grid = window ? window->findChild<vendrok::grid::TCustomDBGridEx*>(QStringLiteral("DBGridEx1"))
                            : nullptr;
        if (grid) {
            window->showNormal();
            window->resize(760, 420);
            window->move(40, 40);
            if (QTest::qWaitForWindowExposed(window)) {
                // The resize and move laid out before the pointer comes.
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                int name = -1;
                for (int i = 0; i < grid->Columns().Count(); ++i)
                    if (grid->Columns()[i].FieldName() == "DESCR")
                        name = i;
                // The fourth goods item has the longest name.
                const QRect cell = grid->CellRect(grid->DataToRawColumn(name), grid->TitleOffset() + 3);
                // Through the window, as the platform delivers the pointer's moves.
                QTest::mouseMove(window->windowHandle(), grid->viewport()->mapTo(window, cell.center()));
                if (vendrok::grid::PrepareCellHint(*grid, cell.center(), {}, false).kind !=
                    vendrok::grid::CellHint::ToolTip)
                    std::printf("the name in %s fits its cell\n", qPrintable(path));
                auto* tips = grid->findChild<vendrok::grid::TCellToolTips*>(QStringLiteral("CellToolTips"));
                // The tip shows after its pause; the bound only ends a run
                // whose tip never comes.
                if (tips && QTest::qWaitFor([tips] { return tips->Showing(); }, 30000) &&
                    QTest::qWaitForWindowExposed(&tips->Window())) {
                    const QRect frame =
                        QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).adjusted(-10, -10, 10, 10);
                    ok = window->screen()
                             ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                             .save(path);
                }
            }
        }
        std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
        if (window)
            window->close();
    });
    open();
    return ok;
}

// A table window whose owner offers the group tree, over a small hierarchy
// of groups: one group opened from its element (the path and subgroups above
// its elements) and the full tree beside the list, following the row.
bool saveGroupTree(const QString& folder, const QString& path)
{
    struct Record {
        int id;
        int parent;
        int style;
        const char* name;
        int price;
    };
    const Record records[] = {
        {1, 0, 1, "Продукты", 0},
        {2, 1, 1, "Молочные продукты", 0},
        {3, 2, 1, "Сыры", 0},
        {4, 3, 5, "Твёрдые сыры", 0},
        {5, 3, 1, "Мягкие сыры", 0},
        {6, 1, 1, "Хлебобулочные изделия", 0},
        {7, 0, 1, "Напитки", 0},
        {10, 3, 2, "Сыр российский", 52990},
        {11, 3, 2, "Сыр голландский", 61500},
        {12, 2, 2, "Молоко 3,2% пастеризованное", 8950},
        {13, 4, 2, "Пармезан", 189000},
        {14, 7, 2, "Квас хлебный", 7900},
        {15, 6, 2, "Хлеб бородинский", 4500},
        {16, 3, 6, "Сыр адыгейский", 39900},
    };
    vendrok::app::TF_Search window(QStringLiteral("F_Groups"));
    window.BaseFolder = folder.toStdString();
    window.SetReferenceName("CAS_Groups");
    window.ResetTable();
    using vendrok::app::SearchFieldKind;
    using vendrok::platform::Alignment;
    window.CS_SetField("CODE", 6, SearchFieldKind::Integer, Alignment::Right, "Код", "");
    window.CS_SetField("DESCR", 60, SearchFieldKind::Text, Alignment::Left, "Наименование", "");
    window.CS_SetField("PRICE", 2, SearchFieldKind::Float, Alignment::Right, "Цена", "### ### ##0.00");
    window.SetDataFile("Группы ");
    window.BeginLoad(static_cast<int>(std::size(records)));
    auto& tbl = window.Tbl();
    for (const Record& r : records) {
        tbl.append();
        tbl.fieldByName("ID").setAsString(std::to_string(r.id));
        tbl.fieldByName("PARENTID").setAsString(std::to_string(r.parent));
        tbl.fieldByName("STYLE").setAsInteger(r.style);
        tbl.fieldByName("CODE").setAsInteger(100 + r.id);
        tbl.fieldByName("DESCR").setAsString(r.name);
        if (r.price > 0)
            tbl.fieldByName("PRICE").setAsFloat(r.price / 100.0);
        tbl.post();
        window.AddRecord();
    }
    window.SetCaption(" Группы товаров");
    window.TreeAvailable = true;
    bool ok = false;
    QTimer::singleShot(0, [&] {
        window.showNormal();
        window.resize(1200, 640);
        QTest::keyClick(window.grid().widget(), Qt::Key_F7); // the full tree
        window.Tbl().Locate("ID", vendrok::platform::FieldValue(std::string("11")));
        QTest::keyClick(window.grid().widget(), Qt::Key_F6); // Сыры opened
        // The tree follows the row a moment after the grid painted it; the
        // bound only ends a run where it never does.
        vendrok::app::GroupTreeView* tree = window.TreeView1();
        ok = QTest::qWaitFor(
                 [tree] {
                     const vendrok::app::SearchNode* node = tree->nodeOf(tree->currentItem());
                     return node && node->ID == "3";
                 },
                 30000) &&
             save(window, path);
        window.close();
    });
    window.ExecuteSearch();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir home;
    vendrok::app::Program program({home.path().toStdString(), {}, nullptr},
                                  vendrok::platform::SystemClock::instance());
    program.start();
    bool ok = save(program.Form1(), out + QStringLiteral("/main-window.png"));
    ok = save(program.F_Param(), out + QStringLiteral("/connection-window.png")) && ok;
    program.F_Param().hide();
    ok = save(program.F_ProgParam(), out + QStringLiteral("/options-window.png")) && ok;
    program.F_ProgParam().hide();

    // After a connection test against the simulated scale: the log in the info window.
    vendrok::scalesim::Simulator sim(vendrok::scalesim::Generation::LP16);
    for (int port = 21001; port < 21100 && sim.tcpPort() == 0; ++port) {
        try {
            sim.listenTcp(port);
        } catch (const std::exception&) {
        }
    }
    auto params = program.services().connection();
    params.CAS_IP_or_COM = "127.0.0.1";
    params.CAS_Port = sim.tcpPort();
    program.services().setConnection(params);
    program.services().setConnectionLine(program.F_Param().GetDescCas().toStdString());
    program.Form1().N1Click();
    ok = save(program.Form1(), out + QStringLiteral("/main-window-after-test.png")) && ok;

    // The goods and message tables over the data grid, after loading a file.
    const QString goodsFile = home.filePath(QStringLiteral("goods.txt"));
    vendrok::platform::writeFileAtomically(goodsFile.toStdString(), vendrok::platform::toCp1251(kGoodsLines));
    vendrok::exchange::LoadDataFile(program.context(), goodsFile.toStdString(),
                                    vendrok::exchange::kOpenFileLoad);
    for (int number : {1, 2}) {
        vendrok::scale::MessageRecord m;
        m.Number = number;
        m.S[0] = number == 1 ? "Хранить при температуре" : "Изготовитель: ООО \"Весна\"";
        m.S[1] = number == 1 ? "от +2 до +6 °C" : "г. Москва";
        program.context().Records.messagesToChange().append(m);
    }
    program.context().Records.settleMessages();
    vendrok::app::GoodsLists& lists = program.tables()->lists();
    ok = saveModal([&] { lists.ShowGoodsTable(false); }, out + QStringLiteral("/goods-table.png")) && ok;
    ok = saveSearch([&] { lists.ShowGoodsTable(false); }, QStringLiteral("мол"),
                    out + QStringLiteral("/goods-table-search.png")) &&
         ok;
    ok =
        saveModal([&] { lists.ShowMessagesTable(false); }, out + QStringLiteral("/messages-table.png")) && ok;
    ok =
        saveTooltip([&] { lists.ShowGoodsTable(false); }, out + QStringLiteral("/goods-table-tooltip.png")) &&
        ok;

    // The goods table with the message texts, and the info window's print
    // preview, as the main window's menu items open them.
    const auto runItem = [&program](const char* name) {
        if (auto* item = program.Form1().findChild<QAction*>(QString::fromLatin1(name)))
            item->trigger();
    };
    ok = saveModal([&] { runItem("N111"); }, out + QStringLiteral("/goods-table-with-messages.png")) && ok;
    ok = saveModal([&] { runItem("N33"); }, out + QStringLiteral("/info-window-preview.png")) && ok;
    ok = saveGroupTree(home.path(), out + QStringLiteral("/group-tree-table.png")) && ok;

    // The record windows, against the simulated scale with the goods above
    // in memory.
    const std::pair<QWidget*, const char*> records[] = {
        {&program.F_ChnGoods(), "goods-editor"},      {&program.F_ChnMessage(), "message-editor"},
        {&program.F_ReadGoods(), "goods-range"},      {&program.F_ReadMessages(), "message-range"},
        {&program.F_DeleteGoods(), "goods-deletion"}, {&program.F_Setting(), "scale-settings"},
        {&program.F_KeysPLU(), "hot-keys"},
    };
    for (const auto& [window, name] : records) {
        ok = save(*window, out + QStringLiteral("/%1.png").arg(QLatin1String(name))) && ok;
        window->hide();
    }

    // The program-wide dialog: a question centred on the main window.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ok = dialog && save(*dialog, out + QStringLiteral("/dialog.png")) && ok;
        if (dialog)
            dialog->close();
    });
    program.services().ShowDialog("Внимание", "Удалить \"Весы №1\" ?", vendrok::scale::DialogIcon::Question,
                                  vendrok::scale::DialogButtons::YesNo, true,
                                  vendrok::scale::AppWindow::Main);
    return ok ? 0 : 1;
}
