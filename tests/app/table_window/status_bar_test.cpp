#include "app/table_window/table_images.h"
#include "platform/ui/image_list.h"
#include "support_qt/image_probe.h"
#include "table_window/group_table_window.h"

#include <QAction>
#include <QMenu>

namespace vendrok::app {
namespace {

// The table window's status bar as it is drawn, and its menus, in the real
// window with the group tree offered (so all six panels show).
class StatusBar : public test::GroupTableWindow {
protected:
    TableStatusBar* bar() { return w.StatusBar1(); }
    // The bar as painted, once every panel was drawn.
    QImage drawn()
    {
        bar()->repaint();
        EXPECT_SOON(!bar()->panelRect(5).isNull());
        return bar()->grab().toImage();
    }
    // Where the panel's text was inked (pixels off the bar's background),
    // from `fromX` on; empty when nothing was.
    QRect textInk(const QImage& shown, int panel, int fromX = 0)
    {
        const QColor background = bar()->palette().color(QPalette::Window);
        QRect area = bar()->panelRect(panel);
        area.setLeft(std::max(area.left(), fromX));
        QRect ink;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shown.pixelColor(x, y).rgb() != background.rgb())
                    ink |= QRect(x, y, 1, 1);
        return ink;
    }
    int pictureAt(const QImage& shown, int image, QPoint at)
    {
        return test::pictureMatches(shown, w.ImageList1().image(image), at, shown.rect());
    }
    // The panel's text stands in its middle (within the glyphs' own side
    // bearings).
    void expectCentred(const QImage& shown, int panel, const QString& text)
    {
        ASSERT_EQ(bar()->panelText(panel), text);
        const QRect r = bar()->panelRect(panel);
        const QRect ink = textInk(shown, panel);
        ASSERT_FALSE(ink.isEmpty()) << panel;
        const int leftGap = ink.left() - r.left();
        const int rightGap = r.right() - ink.right();
        EXPECT_LE(std::abs(leftGap - rightGap), 5) << panel << ": " << leftGap << " and " << rightGap;
    }
    // The panel's picture at its top left (one pixel higher when `raised`),
    // and its text 2 pixels after the picture (`more` further).
    void expectPictureAndText(const QImage& shown, int panel, int image, bool raised, int more)
    {
        const QRect r = bar()->panelRect(panel);
        EXPECT_GT(pictureAt(shown, image, r.topLeft() + QPoint(1, raised ? -1 : 0)), 20) << panel;
        const int pictureEnd = r.left() + 1 + w.ImageList1().Width();
        const QRect ink = textInk(shown, panel, pictureEnd);
        ASSERT_FALSE(ink.isEmpty()) << panel;
        // The text's box starts 2 pixels after the picture; its first glyph
        // may stand a pixel into it.
        EXPECT_GE(ink.left() - pictureEnd, 1 + more) << panel;
        EXPECT_LE(ink.left() - pictureEnd, 3 + more) << panel;
    }
};

// Texts alone stand centred, a picture at the panel's top left with its
// text after it (5 pixels further for the full tree), the sort panel's
// picture a pixel higher, and " нет сортировки" at the sort panel's left.
TEST_F(StatusBar, EachPanelsPictureAndTextStandWhereTheyBelong)
{
    load();
    show([&] {
        key(grid(), Qt::Key_F2); // a count in panel 1
        QImage shown = drawn();
        for (int panel = 1; panel <= 5; ++panel)
            EXPECT_GE(bar()->panelRect(panel).top(), 1) << "inside the frame";
        expectCentred(shown, 1, QStringLiteral("гр 7 эл 5"));
        expectCentred(shown, 2, QStringLiteral("сокращ.дрв"));
        expectCentred(shown, 3, QStringLiteral("по всем"));
        expectPictureAndText(shown, 4, table_image::InfoLine, false, 0);
        ASSERT_EQ(bar()->panelText(5), QStringLiteral(" нет сортировки"));
        const QRect sortPanel = bar()->panelRect(5);
        ASSERT_GT(sortPanel.width(), 150) << "the last panel takes the bar's rest";
        const QRect unsorted = textInk(shown, 5);
        const int blank = QFontMetrics(bar()->font()).horizontalAdvance(QLatin1Char(' '));
        EXPECT_GE(unsorted.left() - sortPanel.left(), 2);
        EXPECT_LE(unsorted.left() - sortPanel.left(), 2 + blank + 2);

        key(grid(), Qt::Key_F7); // the full tree
        key(grid(), Qt::Key_F6); // the hierarchy
        key(grid(), Qt::Key_F4); // the info line off
        w.DBGridEx1TitleBtnClick(2);
        shown = drawn();
        expectPictureAndText(shown, 2, table_image::ShortTree, false, 5);
        expectPictureAndText(shown, 3, table_image::Hierarchy, false, 0);
        expectCentred(shown, 4, QStringLiteral("инфо выкл."));
        ASSERT_EQ(bar()->panelText(5), QStringLiteral("\"Наименование\""));
        expectPictureAndText(shown, 5, table_image::SortDown, true, 0);
        key(grid(), Qt::Key_Escape);
    });
}

// With the tree, a press on panel 2 offers a copy of "со&кращенное дерево"
// and one on panel 3 a copy of "иерар&хический список": caption, picture
// and tick as the originals have them, and the same command.
TEST_F(StatusBar, PanelsTwoAndThreeOfferTheTreeItems)
{
    load();
    show([&] {
        drawn();
        struct Offer {
            QString text;
            int image = -1;
            bool checkable = false;
            bool checked = false;
        };
        const auto pressOn = [&](int panel) {
            QTest::mouseClick(bar(), Qt::RightButton, {}, bar()->panelRect(panel).center());
            std::vector<Offer> offered;
            for (QAction* a : w.ExPopupMenu2()->actions())
                offered.push_back({a->text(), a->data().isValid() ? a->data().toInt() : -1, a->isCheckable(),
                                   a->isChecked()});
            return offered;
        };
        const auto only = [](const std::vector<Offer>& offered) {
            EXPECT_EQ(offered.size(), 1u);
            return offered.empty() ? Offer{} : offered.front();
        };

        Offer tree = only(pressOn(2));
        EXPECT_EQ(tree.text, QStringLiteral("со&кращенное дерево"));
        EXPECT_EQ(tree.image, table_image::ShortTree);
        EXPECT_TRUE(tree.checkable);
        EXPECT_TRUE(tree.checked) << "a first showing's tree is short";
        ASSERT_EQ(w.ExPopupMenu2()->actions().size(), 1);
        w.ExPopupMenu2()->actions().front()->trigger();
        w.ExPopupMenu2()->hide();
        EXPECT_FALSE(w.ShortTree);
        EXPECT_EQ(panel(2), QStringLiteral("подроб.дрв"));
        EXPECT_FALSE(only(pressOn(2)).checked);
        w.ExPopupMenu2()->hide();

        Offer view = only(pressOn(3));
        EXPECT_EQ(view.text, QStringLiteral("иерар&хический список"));
        EXPECT_EQ(view.image, table_image::Hierarchy);
        EXPECT_TRUE(view.checkable);
        EXPECT_FALSE(view.checked);
        goTo("13");
        ASSERT_EQ(w.ExPopupMenu2()->actions().size(), 1);
        w.ExPopupMenu2()->actions().front()->trigger();
        w.ExPopupMenu2()->hide();
        EXPECT_TRUE(w.HierarchyMode);
        EXPECT_EQ(panel(3), QStringLiteral("по группам"));
        EXPECT_TRUE(only(pressOn(3)).checked);
        w.ExPopupMenu2()->hide();
        key(grid(), Qt::Key_Escape);
    });
}

} // namespace
} // namespace vendrok::app
