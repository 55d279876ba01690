// Reading goods from the scale writes to the scale and memory whatever the
// operator chose; the choice is back afterwards, also when the read failed.

#include "../goods_range/range_window_fixture.h"

#include "app/main_window/tform1.h"
#include "app/services/window_services.h"

#include "support/sim_fixture.h"

#include <QLabel>

namespace vendrok::test {
namespace {

class GoodsReadMode : public RangeWindows {};

TEST_F(GoodsReadMode, TheGoodsReadWritesToTheScaleAndPutsTheModeBackAfterAFailedRead)
{
    startWith(scale::ScaleModel::LP16);
    scale::AppServices& services = program().services();
    form1().setWriteMode(true);
    // Nothing listens there: every read fails at once.
    services.setConnection(loopbackTcpScale(scale::ScaleModel::LP16, 1, 200));
    const QString memoryOnlyBanner = form1().label(3)->text();

    QString bannerDuringRead;
    withWindow("N14", kGoods, [&](QWidget& w) {
        bannerDuringRead = form1().label(3)->text();
        setRange(w, 1, 2);
        QTest::keyClick(w.findChild<controls::TExSpinEdit*>("ExSpinEdit2"), Qt::Key_Return);
    });
    EXPECT_NE(bannerDuringRead, memoryOnlyBanner);
    EXPECT_NE(logHtml().find("Red"), std::string::npos) << logHtml();
    EXPECT_EQ(form1().commandWriteMode(), scale::WriteMode::MemoryOnly);
    EXPECT_EQ(form1().label(3)->text(), memoryOnlyBanner);
}

// The session may end while the goods window shows: the operator's mode,
// not the one the read forces, is what the next start finds.
TEST_F(GoodsReadMode, AnEndWhileTheGoodsWindowShowsKeepsTheOperatorsMode)
{
    startWith(scale::ScaleModel::LP16);
    form1().setWriteMode(true);
    bool closed = false;
    withWindow("N14", kGoods, [&](QWidget&) { closed = closeMain(); });
    ASSERT_TRUE(closed);
    EXPECT_NE(fileBytes("FormINI/F_ProgParam.INI").find("ModeProg=1"), std::string::npos)
        << fileBytes("FormINI/F_ProgParam.INI");
}

} // namespace
} // namespace vendrok::test
