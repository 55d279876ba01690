#include "app_fixture.h"

#include "app/main_window/file_dialogs.h"
#include "app/main_window/tform1.h"

#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

using namespace vendrok;
using test::AppFixture;

class Menus : public AppFixture {};

// "Записать &Товар в файл" (Ctrl+S) needs goods in memory, at the moment it
// is used: its menu shows it disabled without them, and its shortcut, also
// before the menu was ever opened, reaches the writer, which says there is
// nothing to write.
TEST_F(Menus, ItemsAndTheirShortcutsFollowWhatMemoryHolds)
{
    start();
    activate(form1());
    auto* fileMenu = find<QMenu>(form1(), "N123");
    auto* saveGoods = find<QAction>(form1(), "N22");

    QTest::keyClick(&form1(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(app::ProgramDialog::answeredRequests().size(), 1u);
    EXPECT_EQ(app::ProgramDialog::answeredRequests()[0].text,
              QStringLiteral("Нет данных, для записи в файл."));
    fileMenu->popup(QPoint(0, 0));
    EXPECT_FALSE(saveGoods->isEnabled());
    fileMenu->hide();
    EXPECT_TRUE(saveGoods->isEnabled());

    scale::GoodsRecord record;
    record.PLU = 12;
    program().context().Records.goodsToChange().append(record);
    program().context().Records.settleGoods();
    const std::string target = (home.path() / "goods.txt").string();
    app::FileDialogs::setNextAnswer(QString::fromStdString(target));
    QTest::keyClick(&form1(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(std::filesystem::exists(target));
    fileMenu->popup(QPoint(0, 0));
    EXPECT_TRUE(saveGoods->isEnabled());
    fileMenu->hide();
}

} // namespace
