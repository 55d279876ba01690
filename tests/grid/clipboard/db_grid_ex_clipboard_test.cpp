#include "clipboard_test_grid.h"
#include "grid/clipboard/db_grid_ex_clipboard.h"
#include "grid/clipboard/grid_clipboard_actions.h"
#include "grid_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace vendrok::grid::test {
namespace {

// The data grid and the application's clipboard: all four formats go out,
// the text comes back in.
TEST(DBGridExClipboard, CopiesToAndPastesFromTheApplicationClipboard)
{
    GridFixture f(3);
    f.add("A", 64, "TA");
    f.add("B", 64, "TB");
    f.grid->SetDataSource(&f.source);
    f.show(300, 200);
    DBGridExClipboard adapter(*f.grid);
    QtClipboardPort clipboard;
    CopyGridSelection(adapter, clipboard, true);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->data("text/plain").toStdString(), "TA\tTB\r\na1\tb1\r\na2\tb2\r\na3\tb3");
    EXPECT_EQ(mime->data("text/csv").toStdString(),
              "\"TA\";\"TB\"\r\n\"a1\";\"b1\"\r\n\"a2\";\"b2\"\r\n\"a3\";\"b3\"");
    EXPECT_EQ(mime->data("text/rtf").left(5).toStdString(), "{\\rtf");
    EXPECT_EQ(mime->data("application/x-gridbif").left(7).toStdString(), "GRIDBIF");

    // Text from another program: no binary block, Linux line ends.
    QGuiApplication::clipboard()->setText("x\ty\nz\tw\n");
    f.table.first();
    PasteIntoGrid(adapter, clipboard, false);
    EXPECT_EQ(columnValues(f.table, "A"), "x,z,a3,");
    EXPECT_EQ(columnValues(f.table, "B"), "y,w,b3,");

    // The grid's own block wins over text, and a paste from the first record
    // puts the copied values back.
    CopyGridSelection(adapter, clipboard, true);
    f.table.first();
    f.table.edit();
    f.table.fieldByName("A").setAsString("changed");
    f.table.post();
    f.table.first();
    PasteIntoGrid(adapter, clipboard, false);
    EXPECT_EQ(columnValues(f.table, "A"), "x,z,a3,");
}

} // namespace
} // namespace vendrok::grid::test
