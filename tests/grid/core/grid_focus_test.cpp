// The grid takes the focus before it acts on a press or on a field's focus
// request; where another control keeps the focus, nothing else happens.
#include "grid_fixture.h"

#include "platform/dataset/data_set.h"
#include "platform/dataset/field.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vendrok::grid {
namespace {

using test::GridFixture;

// An edit that takes the focus back whenever something else takes it
// within its window (as one that refuses to be left with a bad value).
class KeepingEdit final : public QLineEdit {
public:
    bool keep = true;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (keep && event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            setFocus();
    }
};

// The edit and two grids over the same table (columns N and A), in one
// active window; the edit has the focus.
struct FocusWindow {
    FocusWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new KeepingEdit;
        layout->addWidget(edit);
        for (TDBGridEx*& g : grids) {
            g = new TDBGridEx;
            g->SetOptions(TDBGridOptions(dgTitles) | dgColLines | dgRowLines | dgEditing);
            for (const char* name : {"N", "A"}) {
                TColumnEx& c = g->Columns().Add();
                c.SetFieldName(name);
                c.SetWidth(60);
            }
            g->SetDataSource(&f.source);
            layout->addWidget(g);
        }
        window.resize(300, 400);
        window.show();
        window.activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
        edit->setFocus();
    }
    QPoint cellOfRow(TDBGridEx& g, int row) { return g.CellRect(g.DataToRawColumn(1), row).center(); }

    GridFixture f{5};
    QWidget window;
    KeepingEdit* edit = nullptr;
    TDBGridEx* grids[2] = {};
};

TEST(GridFocus, APressTheGridCannotTakeTheFocusForDoesNothing)
{
    FocusWindow w;
    TDBGridEx& g = *w.grids[0];
    int downs = 0;
    int clicks = 0;
    g.OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { ++downs; };
    g.OnCellClick = [&](TColumnEx&) { ++clicks; };
    ASSERT_TRUE(w.edit->hasFocus());

    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, w.cellOfRow(g, 3));
    EXPECT_TRUE(w.edit->hasFocus());
    EXPECT_EQ(w.f.table.recNo(), 1) << "the press moved no record";
    EXPECT_EQ(downs, 0) << "the window heard no press";
    EXPECT_EQ(clicks, 0);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, w.cellOfRow(g, 3));
    EXPECT_EQ(w.f.table.recNo(), 1);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(clicks, 0);

    w.edit->keep = false;
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, w.cellOfRow(g, 3));
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(w.f.table.recNo(), 3);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
}

// A field's focus request goes to the first grid showing it that takes the
// focus; the grids after it do not hear it. A grid that cannot take the
// focus passes it on.
TEST(GridFocus, AFieldsFocusRequestGoesToTheFirstGridThatTakesTheFocus)
{
    FocusWindow w;
    platform::Field& a = w.f.table.fieldByName("A");

    a.focusControl();
    EXPECT_TRUE(w.edit->hasFocus());
    for (TDBGridEx* g : w.grids)
        EXPECT_EQ(g->SelectedField(), &a) << "each grid heard the request and moved to the field";

    w.edit->keep = false;
    w.grids[1]->SetSelectedIndex(0);
    a.focusControl();
    EXPECT_TRUE(w.grids[0]->hasFocus() || w.grids[0]->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w.grids[1]->SelectedIndex(), 0) << "the second grid heard nothing";
}

} // namespace
} // namespace vendrok::grid
