// The goods editor's write, delete and totals clearing take the fields as
// they show once settled, the field being typed in included: a number typed
// beyond its bounds goes as the field brings it into them, and a shelf-life
// date that is no date stops the command with the date field's own message.

#include "app/goods_editor/editors_fixture.h"

#include "app/goods_editor/tf_chn_goods.h"

#include "controls/dates/date_edit.h"
#include "controls/edits/currency_edit.h"
#include "controls/edits/ex_spin_edit.h"
#include "scalesim/scale_memory.h"
#include "support/sim_fixture.h"
#include "support_qt/expect_soon.h"
#include "support_qt/ui_feedback_recorder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

using namespace vendrok;
using app::ProgramDialog;
using app::ScopedDialogAnswers;
using controls::TExSpinEdit;
using scale::ScaleModel;

class GoodsEditorSettling : public test::EditorsFixture {
protected:
    static app::TF_ChnGoods& editor(QWidget& window) { return static_cast<app::TF_ChnGoods&>(window); }

    // The shelf-life kind chosen with the keys, as a person would: 1 "по
    // кол-ву дней", 2 "по дате".
    void chooseShelfLife(QWidget& window, int kind)
    {
        auto* life = find<QComboBox>(window, "ComboBox2");
        life->setFocus();
        for (int i = 0; i < kind; ++i)
            QTest::keyClick(life, Qt::Key_Down);
        EXPECT_EQ(life->currentIndex(), kind);
    }
};

struct DateCase {
    const char* keys;
    const char* shown;
    bool afterItsBox; // the field was left once and its message came and went
};

class ShelfLifeDate : public GoodsEditorSettling, public testing::WithParamInterface<DateCase> {};

// With "по дате", a date that is no date written with F2: no question,
// nothing to the scale, the date field's message, the focus and the text
// kept; closing keeps the window too. A date typed right then goes.
TEST_P(ShelfLifeDate, ThatIsNoDateStopsTheWriteWithTheFieldsMessage)
{
    const DateCase& c = GetParam();
    scalesim::Simulator sim(scalesim::Generation::LP16);
    start();
    useSimulatedScale(sim, ScaleModel::LP16);
    test::UiFeedbackRecorder feedback;
    inGoodsEditor([&](QWidget& w) {
        loadPlu(w, QStringLiteral("7"));
        typeOver(find<QLineEdit>(w, "Edit1"), QStringLiteral("Сыр"));
        chooseShelfLife(w, 2);
        auto* date = find<controls::TDateEdit>(w, "DateEdit1");
        typeOver(date, QString::fromLatin1(c.keys));
        const QString refusal = QStringLiteral("'%1' is not a valid date").arg(QString::fromLatin1(c.shown));
        if (c.afterItsBox) {
            QTest::keyClick(date, Qt::Key_Tab);
            ASSERT_SOON(feedback.messages == QStringList{refusal});
            ASSERT_SOON(date->hasFocus());
            feedback.messages.clear();
        }
        sim.frames().clear();
        const auto asked = ProgramDialog::answeredRequests().size();
        // Were the question asked, it would be answered "Да".
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        ASSERT_SOON(!feedback.messages.isEmpty());
        EXPECT_EQ(feedback.messages, QStringList{refusal});
        EXPECT_EQ(ProgramDialog::answeredRequests().size(), asked) << "no question";
        EXPECT_TRUE(sim.frames().received().empty());
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->displayText(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(editor(w).GoodsChanged());
        ProgramDialog::clearNextAnswers();

        w.close();
        EXPECT_TRUE(w.isVisible()) << "the edits are kept";
        EXPECT_EQ(ProgramDialog::answeredRequests().size(), asked);
        ASSERT_SOON(feedback.messages.size() == 2);
        EXPECT_EQ(feedback.messages.back(), refusal);

        typeOver(date, QStringLiteral("010203"));
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        EXPECT_EQ(editor(w).GoodsBuffer().Result.Error, 0) << editor(w).GoodsBuffer().Result.Msg.str();
        escTwice();
    });
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        ASSERT_EQ(memory.goods.count(7), 1u);
        EXPECT_EQ(memory.goods[7].lifeDay, 1);
        EXPECT_EQ(memory.goods[7].lifeMonth, 2);
    });
    EXPECT_EQ(feedback.messages.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Dates, ShelfLifeDate,
                         testing::Values(DateCase{"290223", "29.02.23", false},
                                         DateCase{"320105", "32.01.05", false},
                                         DateCase{"290223", "29.02.23", true}),
                         [](const testing::TestParamInfo<DateCase>& info) {
                             return std::string(info.param.afterItsBox ? "AfterItsBox" : "AtOnce") +
                                    std::to_string(info.index);
                         });

struct NumberCase {
    const char* field;
    int shelfLife; // the shelf-life kind chosen first (1: days), 0 none
    const char* typed;
    std::int32_t plu; // the PLU the record is written under
    std::function<std::int32_t(const scale::GoodsRecord&)> value;
    std::int32_t written;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.field << " " << c.typed;
}

class NumbersTypedAtAndPastTheirLimits : public GoodsEditorSettling,
                                         public testing::WithParamInterface<NumberCase> {};

// In the memory-only write mode, each number typed and written with F2 at
// once, the focus still in its field: the record in memory holds what the
// field shows once settled, and the question names the PLU so settled.
TEST_P(NumbersTypedAtAndPastTheirLimits, AreWrittenAsTheFieldShowsThemOnceSettled)
{
    const NumberCase& c = GetParam();
    start();
    memoryOnly(true);
    useModel(ScaleModel::LP16);
    inGoodsEditor([&](QWidget& w) {
        loadPlu(w, QStringLiteral("7"));
        typeOver(find<QLineEdit>(w, "Edit1"), QStringLiteral("Чай"));
        if (c.shelfLife)
            chooseShelfLife(w, c.shelfLife);
        // A PLU typed over the edited record offers its write first: "Нет".
        ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kNo);
        auto* field = w.findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        typeOver(field, QString::fromLatin1(c.typed));
        ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kEscape);
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        EXPECT_EQ(lastDialogText(),
                  QStringLiteral("Записать данные по товару:\r\n PLU %1 - \"Чай\" ?").arg(c.plu));
        escTwice();
    });
    const scale::GoodsRecord written = heldGoods(c.plu);
    ASSERT_EQ(written.PLU, c.plu);
    EXPECT_EQ(c.value(written), c.written);
}

const auto code = [](const scale::GoodsRecord& g) { return g.Code; };
const auto group = [](const scale::GoodsRecord& g) { return g.GroupCode; };
const auto message = [](const scale::GoodsRecord& g) { return g.MessageStr; };
const auto days = [](const scale::GoodsRecord& g) { return g.LifeDays; };
const auto price = [](const scale::GoodsRecord& g) { return g.Price; };
const auto tare = [](const scale::GoodsRecord& g) { return g.Tare; };
const auto plu = [](const scale::GoodsRecord& g) { return g.PLU; };

INSTANTIATE_TEST_SUITE_P(Fields, NumbersTypedAtAndPastTheirLimits,
                         testing::Values(NumberCase{"ExSpinEdit2", 0, "999999", 7, code, 999999},
                                         NumberCase{"ExSpinEdit2", 0, "-5", 7, code, 0},
                                         NumberCase{"ExSpinEdit4", 0, "999999", 7, group, 999999},
                                         NumberCase{"ExSpinEdit4", 0, "-5", 7, group, 0},
                                         NumberCase{"ExSpinEdit5", 0, "90000", 7, message, 90000},
                                         NumberCase{"ExSpinEdit5", 0, "90001", 7, message, 90000},
                                         NumberCase{"ExSpinEdit5", 0, "-5", 7, message, 0},
                                         NumberCase{"ExSpinEdit3", 1, "999", 7, days, 999},
                                         NumberCase{"ExSpinEdit3", 1, "0", 7, days, 1},
                                         NumberCase{"ExSpinEdit3", 1, "-5", 7, days, 1},
                                         NumberCase{"ExSpinEdit1", 0, "90000", 90000, plu, 90000},
                                         NumberCase{"ExSpinEdit1", 0, "90001", 90000, plu, 90000},
                                         NumberCase{"ExSpinEdit1", 0, "-5", 1, plu, 1},
                                         NumberCase{"CurrencyEdit1", 0, "9999,99", 7, price, 999999},
                                         NumberCase{"CurrencyEdit1", 0, "12345", 7, price, 999999},
                                         NumberCase{"CurrencyEdit2", 0, "9,999", 7, tare, 9999},
                                         NumberCase{"CurrencyEdit2", 0, "12", 7, tare, 9999}),
                         [](const testing::TestParamInfo<NumberCase>& info) {
                             return std::string(info.param.field) + "_" + std::to_string(info.index);
                         });

// "-999" typed into the PLU field of a CL5000 editor and deleted with F8 at
// once: the PLU the field settles on goes, not every PLU of the scale (which
// -999 asks the scale for).
TEST_F(GoodsEditorSettling, DeletingAPluTypedBelowTheRangeDeletesTheFirstPluOnly)
{
    scalesim::Simulator sim(scalesim::Generation::CL5000);
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        for (const std::int32_t plu : {1, 5, 9}) {
            scalesim::SimGoods goods;
            goods.plu = plu;
            goods.nameLine1 = "Товар";
            memory.goods[plu] = goods;
        }
    });
    start();
    useSimulatedScale(sim, ScaleModel::CL5000);
    inGoodsEditor([&](QWidget& w) {
        loadPlu(w, QStringLiteral("5"));
        typeOver(find<TExSpinEdit>(w, "ExSpinEdit1"), QStringLiteral("-999"));
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F8);
        EXPECT_EQ(lastDialogText(),
                  QStringLiteral("Удалить из весов данные по товару:\r\n PLU 1 - \"Товар\" ?"));
        escTwice();
    });
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        EXPECT_EQ(memory.goods.count(1), 0u);
        EXPECT_EQ(memory.goods.count(5), 1u);
        EXPECT_EQ(memory.goods.count(9), 1u);
    });
}

// The PLU typed below its range and the window closed with the focus still
// in the field: the settings file keeps the PLU the field settles on.
TEST_F(GoodsEditorSettling, ClosingKeepsThePluAsTheFieldShowsItOnceSettled)
{
    start();
    memoryOnly(true);
    inGoodsEditor([&](QWidget& w) {
        typeOver(find<TExSpinEdit>(w, "ExSpinEdit1"), QStringLiteral("-5"));
        w.close();
    });
    EXPECT_NE(fileBytes("FormINI/F_ChnGoods.INI").find("\r\nExSpinEdit1_Value=1\r\n"), std::string::npos)
        << fileBytes("FormINI/F_ChnGoods.INI");
}

} // namespace
