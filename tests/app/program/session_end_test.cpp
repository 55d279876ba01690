// The end of the session (a termination signal) ends the program whatever
// shows in front of the main window: a menu open over a modal table window
// used to stay on the screen with the program still running.

#include "../app_fixture.h"

#include "app/main_window/tform1.h"
#include "app/program/program.h"
#include "app/program/session_end.h"

#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "support/test_records.h"
#include "support_qt/expect_soon.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace vendrok::test {
namespace {

class SessionEnd : public AppFixture {
protected:
    void holdGoods()
    {
        program().context().Records.goodsToChange().append(goods(7, "Хлеб"));
        program().context().Records.settleGoods();
    }
};

TEST_F(SessionEnd, AMenuOpenOverTheGoodsTableClosesWithItAndTheProgramEnds)
{
    start();
    holdGoods();
    bool closed = false;
    QObject::connect(&form1(), &app::TForm1::closed, [&] { closed = true; });
    bool menuShowed = false;
    whenModal("vendrok::app::TF_Search", [&](QWidget& table) {
        auto* menu = table.findChild<QMenu*>(QStringLiteral("ExPopupMenu1"));
        ASSERT_NE(menu, nullptr);
        menu->popup(table.mapToGlobal(table.rect().center()));
        ASSERT_SOON(QApplication::activePopupWidget() == menu);
        menuShowed = true;
        app::endSession(program());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_FALSE(table.isVisible());
        EXPECT_TRUE(closed);
        // A failure here must not hold the test up.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        table.close();
    });
    find<QAction>(form1(), "N3")->trigger();
    EXPECT_TRUE(menuShowed);
    EXPECT_FALSE(form1().isVisible());
    // Each window kept its settings as it closed.
    EXPECT_TRUE(exists("CAS_Goods/Prm_Товары .dat"));
    EXPECT_TRUE(exists("FormINI/Vendrok.INI"));
}

} // namespace
} // namespace vendrok::test
