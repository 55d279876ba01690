// The goods editor driven by real keys: opened from the main window, against
// the simulated scale of every model and in the memory-only write mode.

#include "app/goods_editor/editors_fixture.h"

#include "app/goods_editor/tf_chn_goods.h"
#include "app/goods_list/table_windows.h"
#include "app/main_window/tform1.h"
#include "app/program/program.h"
#include "app/services/window_services.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/tf_search.h"

#include "controls/edits/currency_edit.h"
#include "controls/edits/ex_spin_edit.h"
#include "platform/ui/manual_timeline.h"
#include "scale/context/scale_context.h"
#include "scalesim/scale_memory.h"
#include "support/goods_sim_kit.h"
#include "support/sim_fixture.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace vendrok;
using app::ProgramDialog;
using app::ScopedDialogAnswers;
using controls::TCurrencyEdit;
using controls::TExSpinEdit;
using scale::ScaleModel;

class GoodsEditor : public test::EditorsFixture {
protected:
    static app::TF_ChnGoods& editor(QWidget& window) { return static_cast<app::TF_ChnGoods&>(window); }

    void hold(std::int32_t plu, const char* name, std::int32_t messageNumber = 0)
    {
        scale::GoodsRecord r;
        r.PLU = plu;
        r.NameLine1 = name;
        r.Price = 100;
        r.MessageStr = messageNumber;
        program().context().Records.goodsToChange().putByNumber(r, false,
                                                                false); // a record held again is replaced
    }
};

// In the memory-only write mode the written record goes into the goods set:
// the name split at the marker, the amounts converted by rounding; no link.
TEST_F(GoodsEditor, MemoryOnlyWriteLandsInTheGoodsSetAndSendsNoFrame)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    start();
    useSimulatedScale(sim, ScaleModel::LP16);
    memoryOnly(true);
    inGoodsEditor([&](QWidget& w) {
        loadPlu(w, QStringLiteral("7"));
        EXPECT_EQ(labelText(w, "Label23"), QStringLiteral("Данных по Товару Нет в памяти программы."));
        auto* name = find<QLineEdit>(w, "Edit1");
        typeOver(name, QStringLiteral("Молоко|3.2%"));
        EXPECT_EQ(name->text(), QStringLiteral("Молоко | 3.2%"));
        EXPECT_EQ(labelText(w, "Label4").trimmed(), QStringLiteral("Молоко"));
        EXPECT_EQ(labelText(w, "Label5").trimmed(), QStringLiteral("3.2%"));
        typeOver(find<TCurrencyEdit>(w, "CurrencyEdit1"), QStringLiteral("12,5"));
        typeOver(find<TCurrencyEdit>(w, "CurrencyEdit2"), QStringLiteral("0,25"));
        EXPECT_TRUE(editor(w).GoodsChanged());
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        EXPECT_EQ(lastDialogText(),
                  QStringLiteral("Записать данные по товару:\r\n PLU 7 - \"Молоко | 3.2%\" ?"));
        EXPECT_EQ(labelText(w, "Label23"), QStringLiteral("Данные по Товару записаны в память программы."));
        EXPECT_FALSE(editor(w).GoodsChanged());
        escTwice();
        EXPECT_FALSE(w.isVisible());
    });
    const scale::GoodsRecord written = heldGoods(7);
    EXPECT_EQ(written.PLU, 7);
    EXPECT_EQ(written.Price, 1250);
    EXPECT_EQ(written.Tare, 250);
    // Each line centred in 28 characters.
    EXPECT_EQ(written.NameLine1.str(), std::string(11, ' ') + "Молоко" + std::string(11, ' '));
    EXPECT_EQ(written.NameLine2.str(), std::string(12, ' ') + "3.2%" + std::string(12, ' '));
    EXPECT_EQ(sim.connectionCount(), 0);
    EXPECT_TRUE(sim.frames().received().empty());
}

// Against the simulated scale of every model: F2 sends exactly what the
// write command sends for the record the window shows, and F5 shows what
// the scale holds.
class GoodsEditorOnScale : public GoodsEditor, public testing::WithParamInterface<ScaleModel> {};

TEST_P(GoodsEditorOnScale, F2WritesTheRecordAndF5ReadsTheScale)
{
    const ScaleModel model = GetParam();
    scalesim::Simulator sim(test::simGeneration(model));
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        scalesim::SimGoods kefir;
        kefir.plu = 9;
        kefir.code = 77;
        kefir.nameLine1 = "Кефир";
        kefir.price = 4550;
        kefir.groupCode = 3;
        memory.goods[9] = kefir;
    });
    start();
    useSimulatedScale(sim, model);
    std::vector<std::string> written;
    inGoodsEditor([&](QWidget& w) {
        loadPlu(w, QStringLiteral("7"));
        EXPECT_EQ(labelText(w, "Label23"), QStringLiteral("Ошибка, нет данных!"));
        typeOver(find<QLineEdit>(w, "Edit1"), QStringLiteral("Молоко|3.2%"));
        typeOver(find<TCurrencyEdit>(w, "CurrencyEdit1"), QStringLiteral("12,5"));
        sim.frames().clear();
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        EXPECT_EQ(editor(w).GoodsBuffer().Result.Error, 0) << editor(w).GoodsBuffer().Result.Msg.str();
        written = sim.frames().received();
        EXPECT_FALSE(editor(w).GoodsChanged());
        // The command's end leaves the editor in front, with its focus.
        EXPECT_EQ(QApplication::activeWindow(), &w);

        typeOver(find<TExSpinEdit>(w, "ExSpinEdit1"), QStringLiteral("9"));
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        const auto asked = ProgramDialog::answeredRequests().size();
        press(Qt::Key_F5);
        EXPECT_EQ(ProgramDialog::answeredRequests().size(), asked + 1);
        EXPECT_EQ(lastDialogText(), QStringLiteral("Считать данные из весов по товару PLU: 9 ?"));
        EXPECT_EQ(find<QLineEdit>(w, "Edit1")->text(), QStringLiteral("Кефир"));
        EXPECT_EQ(find<TExSpinEdit>(w, "ExSpinEdit2")->GetIntValue(), 77);
        EXPECT_EQ(find<TExSpinEdit>(w, "ExSpinEdit4")->GetIntValue(), 3);
        EXPECT_EQ(find<TCurrencyEdit>(w, "CurrencyEdit1")->GetValue(), 45.5L);
        escTwice();
    });
    EXPECT_FALSE(written.empty());
    // What the scale stored for the record the window showed, field by
    // field: the name's two lines (without the blanks that centre them on
    // an LP 1.5), the price in hundredths.
    const bool cl = scale::isClModel(model);
    const auto unpadded = [](const std::string& line) {
        return QString::fromStdString(line).trimmed().toStdString();
    };
    scalesim::SimGoods stored;
    sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
        ASSERT_EQ(memory.goods.count(7), 1u);
        stored = memory.goods[7];
    });
    EXPECT_EQ(stored.plu, 7);
    EXPECT_EQ(unpadded(stored.nameLine1), "Молоко");
    EXPECT_EQ(unpadded(stored.nameLine2), "3.2%");
    EXPECT_EQ(stored.price, 1250);
    EXPECT_EQ(stored.code, 0);
    EXPECT_EQ(stored.tare, 0);
    EXPECT_EQ(stored.groupCode, 0);
    EXPECT_EQ(stored.messageNumber, 0);
    if (cl) {
        EXPECT_EQ(stored.goodsType, 1); // the LP models carry no goods type
    }
}

// F8 deletes the PLU on the scale after its question; an LP 1.5 scale has
// no delete, and its "X" stays disabled.
TEST_P(GoodsEditorOnScale, F8DeletesOnTheScale)
{
    const ScaleModel model = GetParam();
    scalesim::Simulator sim(test::simGeneration(model));
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        scalesim::SimGoods tea;
        tea.plu = 9;
        tea.nameLine1 = "Чай";
        tea.price = 9900;
        memory.goods[9] = tea;
    });
    start();
    useSimulatedScale(sim, model);
    const bool deletes = model != ScaleModel::LP15;
    inGoodsEditor([&](QWidget& w) {
        loadPlu(w, QStringLiteral("9"));
        EXPECT_EQ(find<QLineEdit>(w, "Edit1")->text(), QStringLiteral("Чай"));
        EXPECT_EQ(find<QPushButton>(w, "Button4")->isEnabled(), deletes);
        const auto asked = ProgramDialog::answeredRequests().size();
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F8);
        EXPECT_EQ(ProgramDialog::answeredRequests().size(), asked + (deletes ? 1 : 0));
        if (deletes) {
            EXPECT_EQ(editor(w).GoodsBuffer().Result.Msg.str(), "Ошибка, нет данных!") << "read again: gone";
        }
        ProgramDialog::clearNextAnswers();
        ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kEscape);
        escTwice();
    });
    sim.withState(
        [&](auto&, scalesim::ScaleMemory& memory) { EXPECT_EQ(memory.goods.count(9), deletes ? 0u : 1u); });
}

INSTANTIATE_TEST_SUITE_P(Models, GoodsEditorOnScale, testing::ValuesIn(test::kit::kAllModels),
                         [](const auto& info) { return test::kit::modelName(info.param); });

// The editor's reading (Enter on the PLU), writing (F2) and deleting (F8) in
// both write modes, the scale and the program holding different goods under
// PLU 9: with "program memory" not one frame reaches the scale and the
// program's goods change; with "scale and memory" the scale has it too.
class GoodsEditorModes : public GoodsEditor, public testing::WithParamInterface<test::kit::ModelAndMode> {};

TEST_P(GoodsEditorModes, ReadWriteAndDeleteFollowTheWriteMode)
{
    const test::kit::ModelAndMode& c = GetParam();
    scalesim::Simulator sim(test::simGeneration(c.model));
    sim.withState([](auto&, scalesim::ScaleMemory& memory) {
        scalesim::SimGoods kefir;
        kefir.plu = 9;
        kefir.nameLine1 = "Кефир";
        kefir.price = 4550;
        memory.goods[9] = kefir;
    });
    start();
    useSimulatedScale(sim, c.model);
    hold(9, "Сметана");
    memoryOnly(c.memoryOnly);
    const auto scaleName = [&] {
        std::string name = "<none>";
        sim.withState([&](auto&, scalesim::ScaleMemory& memory) {
            if (memory.goods.contains(9))
                name = test::kit::trimmed(memory.goods[9].nameLine1);
        });
        return name;
    };
    inGoodsEditor([&](QWidget& w) {
        loadPlu(w, QStringLiteral("9"));
        EXPECT_EQ(find<QLineEdit>(w, "Edit1")->text(),
                  c.memoryOnly ? QStringLiteral("Сметана") : QStringLiteral("Кефир"));

        typeOver(find<QLineEdit>(w, "Edit1"), QStringLiteral("Молоко"));
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        EXPECT_EQ(test::kit::trimmed(heldGoods(9).NameLine1.str()), "Молоко");
        EXPECT_EQ(scaleName(), c.memoryOnly ? "Кефир" : "Молоко");

        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F8);
        EXPECT_EQ(heldGoods(9).PLU, 0) << "gone from the program";
        EXPECT_EQ(scaleName(), c.memoryOnly ? "Кефир" : "<none>");
        ProgramDialog::clearNextAnswers();
        ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kEscape);
        escTwice();
    });
    test::kit::expectScaleReachedUnlessMemoryOnly(sim, c.memoryOnly);
}

INSTANTIATE_TEST_SUITE_P(Modes, GoodsEditorModes, testing::ValuesIn(test::kit::kLp16AndCl5000InBothModes),
                         test::kit::modelAndModeName);

// What each model enables and shows as the window opens.
TEST_F(GoodsEditor, ModelTable)
{
    struct Case {
        ScaleModel model;
        bool logo;
        int logoEntries;
        bool remove;
        bool clearTotals;
        bool totals;
        bool align;
        bool goodsType;
        int ruler;
    };
    start();
    memoryOnly(true);
    for (const Case& c : {Case{ScaleModel::LP15, false, 3, false, true, true, true, false, 28},
                          Case{ScaleModel::LP16, true, 3, true, true, true, true, false, 28},
                          Case{ScaleModel::CL5000, true, 2, true, false, false, false, true, 40},
                          Case{ScaleModel::CL5000J, false, 2, true, false, false, false, true, 40},
                          Case{ScaleModel::CL5000JR, false, 2, true, false, false, false, true, 40},
                          Case{ScaleModel::CL3000, false, 2, true, false, false, false, true, 40}}) {
        SCOPED_TRACE(test::kit::modelName(c.model));
        useModel(c.model);
        inGoodsEditor([&](QWidget& w) {
            auto* logo = find<QComboBox>(w, "ComboBox1");
            EXPECT_EQ(logo->isEnabled(), c.logo);
            EXPECT_EQ(logo->count(), c.logoEntries);
            EXPECT_EQ(find<QPushButton>(w, "Button4")->isEnabled(), c.remove);
            EXPECT_EQ(find<QPushButton>(w, "Button5")->isEnabled(), c.clearTotals);
            EXPECT_EQ(find<QGroupBox>(w, "GroupBox2")->isEnabled(), c.totals);
            EXPECT_EQ(find<QComboBox>(w, "ComboBox3")->isEnabled(), c.align);
            EXPECT_EQ(find<QGroupBox>(w, "GroupBox4")->isEnabled(), c.goodsType);
            EXPECT_EQ(labelText(w, "Label28").size(), c.ruler);
            EXPECT_EQ(find<QGroupBox>(w, "GroupBox1")->title(),
                      QStringLiteral(" образец наименования %1 x 2 ").arg(c.ruler));
            if (!c.align) {
                EXPECT_EQ(find<QComboBox>(w, "ComboBox3")->currentIndex(), 0);
            }
            // "по дате" where the model has no dates falls back with its message.
            auto* life = find<QComboBox>(w, "ComboBox2");
            life->setFocus();
            QTest::keyClick(life, Qt::Key_Down);
            QTest::keyClick(life, Qt::Key_Down);
            const bool dates = c.model == ScaleModel::LP16 || c.model == ScaleModel::CL5000;
            EXPECT_EQ(life->currentIndex(), dates ? 2 : 0);
            if (!dates) {
                EXPECT_TRUE(lastDialogText().contains(QStringLiteral("дат")) ||
                            lastDialogText().contains(QStringLiteral("по дням")))
                    << lastDialogText().toStdString();
            }
            escTwice();
        });
    }
}

// Typing the line marker: the first line may be as long as the scale's line
// (24 beside a logo on the LP models, 40 on the CL models), never longer.
TEST_F(GoodsEditor, MarkerRefusedBeyondTheLineWidth)
{
    struct Case {
        ScaleModel model;
        int logo;
        int typed;
        bool refused;
        int width;
    };
    start();
    memoryOnly(true);
    for (const Case& c :
         {Case{ScaleModel::LP16, 1, 24, false, 24}, Case{ScaleModel::LP16, 1, 25, true, 24},
          Case{ScaleModel::LP15, 0, 28, false, 28}, Case{ScaleModel::LP16, 0, 29, true, 28},
          Case{ScaleModel::CL5000, 1, 40, false, 40}, Case{ScaleModel::CL3000, 0, 41, true, 40}}) {
        SCOPED_TRACE(test::kit::modelName(c.model) + " " + std::to_string(c.typed));
        useModel(c.model);
        inGoodsEditor([&](QWidget& w) {
            find<QComboBox>(w, "ComboBox1")->setCurrentIndex(c.logo);
            auto* name = find<QLineEdit>(w, "Edit1");
            typeOver(name, QString(c.typed, u'а'));
            ProgramDialog::clearNextAnswers();
            ProgramDialog::setDefaultAnswer(ScopedDialogAnswers::kEscape);
            // Typed past the line, the name already wraps into the two lines.
            const QString before = name->text();
            QTest::keyClick(name, '|');
            if (c.refused) {
                EXPECT_EQ(name->text(), before);
                EXPECT_EQ(lastDialogText(),
                          QStringLiteral("Ввод \"разделения строки\" в данной позиции не возможен,\rтак как "
                                         "первая разделяемая строка будет\rбольше допустимых %1 символов.")
                              .arg(c.width));
            } else {
                EXPECT_TRUE(name->text().startsWith(QString(c.typed, u'а') + QStringLiteral(" |")))
                    << name->text().toStdString();
                EXPECT_EQ(labelText(w, "Label4").trimmed(), QString(c.typed, u'а'));
            }
            escTwice();
        });
    }
}

// A changed record and a new PLU typed: the old PLU is offered for writing
// first; either way the field moves on, and Enter loads the new one.
TEST_F(GoodsEditor, NewPluAsksToWriteTheOldOne)
{
    start();
    memoryOnly(true);
    hold(8, "Кефир");
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Да" : "Нет");
        hold(7, "Сыр"); // each answer starts from the same record
        inGoodsEditor([&](QWidget& w) {
            loadPlu(w, QStringLiteral("7"));
            auto* name = find<QLineEdit>(w, "Edit1");
            const QString typed = yes ? QStringLiteral("Сыр твердый") : QStringLiteral("Сыр мягкий");
            typeOver(name, typed);
            ProgramDialog::setNextAnswer(yes ? ScopedDialogAnswers::kYes : ScopedDialogAnswers::kNo);
            typeOver(find<TExSpinEdit>(w, "ExSpinEdit1"), QStringLiteral("8"));
            EXPECT_EQ(lastDialogText(), QStringLiteral("Записать данные по товару:\r\n PLU 7 - \"") + typed +
                                            QStringLiteral("\" ?"));
            EXPECT_EQ(editor(w).PLUNumber(), 8);
            EXPECT_EQ(name->text(), typed) << "nothing loaded before Enter";
            QTest::keyClick(find<TExSpinEdit>(w, "ExSpinEdit1"), Qt::Key_Return);
            EXPECT_EQ(name->text(), QStringLiteral("Кефир"));
            escTwice();
        });
        EXPECT_EQ(QString::fromStdString(heldGoods(7).NameLine1.str()).trimmed(),
                  yes ? QStringLiteral("Сыр твердый") : QStringLiteral("Сыр"));
    }
}

// Numbers handed to the editor are never clamped to other numbers: a
// record's message number beyond the range is refused (an opener's PLU is
// in the editors' shared number-field tests); five digits may be typed.
TEST_F(GoodsEditor, NumbersBeyondTheLimitsAreRefusedNotClamped)
{
    start();
    memoryOnly(true);
    hold(90000, "Чай", 95000);
    inGoodsEditor([&](QWidget& w) {
        loadPlu(w, QStringLiteral("90000"));
        EXPECT_EQ(editor(w).PLUNumber(), 90000);
        EXPECT_EQ(find<QLineEdit>(w, "Edit1")->text(), QStringLiteral("Чай"));
        EXPECT_TRUE(
            lastDialogText().contains(QStringLiteral("Номер сообщения 95000 вне допустимого диапазона")))
            << lastDialogText().toStdString();
        EXPECT_EQ(find<TExSpinEdit>(w, "ExSpinEdit5")->GetIntValue(), 0) << "not clamped to 90000";
        escTwice();
    });
}

// A write the scale refuses keeps what was typed and the changed mark, and
// the window stays open when closing would lose it.
TEST_F(GoodsEditor, RefusedWriteKeepsTheEdits)
{
    scalesim::Simulator sim(scalesim::Generation::LP16);
    sim.withState([](auto&, scalesim::ScaleMemory& memory) { memory.maxPlu = 5; });
    start();
    useSimulatedScale(sim, ScaleModel::LP16);
    inGoodsEditor([&](QWidget& w) {
        loadPlu(w, QStringLiteral("7"));
        auto* name = find<QLineEdit>(w, "Edit1");
        typeOver(name, QStringLiteral("Хлеб"));
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F2);
        EXPECT_EQ(editor(w).GoodsBuffer().Result.Error, 1);
        EXPECT_TRUE(editor(w).GoodsChanged());
        EXPECT_EQ(name->text(), QStringLiteral("Хлеб"));
        closeKeepsRefusedEdits(w);
    });
}

// Enter in a field other than the PLU presses "Закрыть ", which offers to
// write what changed; "S=0" in the memory-only mode only explains the mode.
TEST_F(GoodsEditor, EnterInAFieldClosesAndTotalsNeedTheScale)
{
    start();
    memoryOnly(true);
    inGoodsEditor([&](QWidget& w) {
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kOk);
        press(Qt::Key_F8, Qt::AltModifier);
        EXPECT_EQ(lastDialogText(),
                  QStringLiteral("Выполнение данной команды возможно только в режиме\r\"режим "
                                 "чтения/записи: в весы\""));
        typeOver(find<TCurrencyEdit>(w, "CurrencyEdit1"), QStringLiteral("3"));
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
        press(Qt::Key_Return);
        EXPECT_TRUE(lastDialogText().startsWith(QStringLiteral("Записать данные по товару:")));
        EXPECT_FALSE(w.isVisible());
    });
}

// The Latin letters reach the fields of the Cyrillic accelerators.
TEST_F(GoodsEditor, LatinTwinsOfTheAccelerators)
{
    start();
    memoryOnly(true);
    useModel(ScaleModel::CL5000);
    inGoodsEditor([&](QWidget& w) {
        for (const auto& [key, name] :
             {std::pair{Qt::Key_R, "ExSpinEdit2"}, std::pair{Qt::Key_Y, "Edit1"},
              std::pair{Qt::Key_W, "CurrencyEdit1"}, std::pair{Qt::Key_N, "CurrencyEdit2"},
              std::pair{Qt::Key_U, "ExSpinEdit4"}, std::pair{Qt::Key_O, "ExSpinEdit5"},
              std::pair{Qt::Key_C, "ComboBox2"}, std::pair{Qt::Key_B, "CB_TypeGoods"},
              std::pair{Qt::Key_P, "ExSpinEdit1"}}) {
            press(key, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, name)) << name;
        }
        escTwice();
    });
}

class GoodsEditorTimed : public test::EditorsFixture {
protected:
    // Made before the program: the editors' debounces run on it.
    ui::ManualTimeline timeline;

    static QPoint upperHalf() { return QPoint(2, 2); }
};

// The message preview follows the record's message number 300 ms after a
// load: the message's lines and their count of characters.
TEST_F(GoodsEditorTimed, MessagePreview)
{
    start();
    memoryOnly(true);
    scale::MessageRecord message;
    message.Number = 4;
    message.S[0] = "Хранить при";
    message.S[1] = "+2..+6   ";
    program().context().Records.messagesToChange().append(message);
    scale::GoodsRecord goods;
    goods.PLU = 7;
    goods.NameLine1 = "Сливки";
    goods.MessageStr = 4;
    program().context().Records.goodsToChange().append(goods);
    inGoodsEditor([&](QWidget& w) {
        auto* plu = find<TExSpinEdit>(w, "ExSpinEdit1");
        typeOver(plu, QStringLiteral("7"));
        QTest::keyClick(plu, Qt::Key_Return);
        EXPECT_EQ(find<TExSpinEdit>(w, "ExSpinEdit5")->GetIntValue(), 4);
        timeline.advance(300);
        EXPECT_EQ(labelText(w, "Label24"), QStringLiteral("Хранить при\n+2..+6"));
        EXPECT_EQ(labelText(w, "Label26"), QStringLiteral(" 18 симв."));
        // A number without a message shows why.
        typeOver(find<TExSpinEdit>(w, "ExSpinEdit5"), QStringLiteral("5"));
        timeline.advance(300);
        EXPECT_TRUE(labelText(w, "Label24").contains(QStringLiteral("5")))
            << labelText(w, "Label24").toStdString();
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
        escTwice();
    });
}

// "..." beside the message number picks from the messages table: a pick
// with Enter takes the row's number and the preview follows it; Esc or a
// pick with Shift+Ctrl+Enter take nothing. With no messages held it says
// so and opens nothing.
TEST_F(GoodsEditorTimed, TheMessagePickerTakesTheNumberPickedWithEnter)
{
    start();
    memoryOnly(true);
    inGoodsEditor([&](QWidget& w) {
        auto* number = find<TExSpinEdit>(w, "ExSpinEdit5");
        QTest::mouseClick(find<QPushButton>(w, "Button6"), Qt::LeftButton);
        EXPECT_EQ(lastDialogText(), QStringLiteral("Список сообщений пуст,\rдля его создания загрузите "
                                                   "сообщения из весов\rили из файла."));
        auto& messages = program().context().Records.messagesToChange();
        for (int n : {3, 9}) {
            scale::MessageRecord m;
            m.Number = n;
            m.S[0] = "Сообщение " + std::to_string(n);
            messages.append(m);
        }
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int taken;
        } cases[] = {
            {Qt::Key_Escape, Qt::NoModifier, 0},
            {Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier, 0},
            {Qt::Key_Return, Qt::NoModifier, 9},
        };
        for (const auto& c : cases) {
            number->SetIntValue(0);
            bool shown = false;
            whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
                auto& table = static_cast<app::TF_Search&>(modal);
                shown = true;
                table.Tbl().Locate("ID", platform::FieldValue(std::string("9")));
                QTest::keyClick(table.grid().widget(), c.key, c.modifiers);
            });
            QTest::mouseClick(find<QPushButton>(w, "Button6"), Qt::LeftButton);
            EXPECT_TRUE(shown);
            EXPECT_FALSE(program().tables()->F_SearchMessages().isVisible());
            EXPECT_EQ(number->GetIntValue(), c.taken) << c.key << " " << c.modifiers;
        }
        timeline.advance(300);
        EXPECT_EQ(labelText(w, "Label24"), QStringLiteral("Сообщение 9"));
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
        escTwice();
    });
}

// F8 deletes the PLU after its question (here from memory); the window then
// shows that the PLU is gone. The window's settings file keeps the PLU for
// the next run.
TEST_F(GoodsEditorTimed, DeleteAndTheStoredPlu)
{
    start();
    memoryOnly(true);
    scale::GoodsRecord goods;
    goods.PLU = 12;
    goods.NameLine1 = "Сметана";
    program().context().Records.goodsToChange().append(goods);
    inGoodsEditor([&](QWidget& w) {
        auto* plu = find<TExSpinEdit>(w, "ExSpinEdit1");
        typeOver(plu, QStringLiteral("12"));
        QTest::keyClick(plu, Qt::Key_Return);
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        press(Qt::Key_F8);
        EXPECT_EQ(ProgramDialog::answeredRequests().back().text,
                  QStringLiteral("Удалить из весов данные по товару:\r\n PLU 12 - \"Сметана\" ?"));
        EXPECT_EQ(ProgramDialog::answeredRequests().back().centreOn, &w);
        EXPECT_TRUE(program().context().Records.goods().empty());
        EXPECT_TRUE(find<QLineEdit>(w, "Edit1")->text().isEmpty());
        escTwice();
    });
    EXPECT_NE(fileBytes("FormINI/F_ChnGoods.INI").find("ExSpinEdit1_Value=12\r\n"), std::string::npos)
        << fileBytes("FormINI/F_ChnGoods.INI");
    restart();
    memoryOnly(true);
    inGoodsEditor([&](QWidget& w) {
        EXPECT_EQ(find<TExSpinEdit>(w, "ExSpinEdit1")->GetIntValue(), 12);
        escTwice();
    });
}

// The scale and exchange code's questions that name an editor are centred on
// it while it shows.
TEST_F(GoodsEditorTimed, DialogsNamingTheEditorsCentreOnThem)
{
    start();
    memoryOnly(true);
    inGoodsEditor([&](QWidget& w) {
        program().services().askYes("внимание", "?", scale::AppWindow::GoodsEditor);
        EXPECT_EQ(ProgramDialog::answeredRequests().back().centreOn, &w);
        escTwice();
    });
    inMessageEditor([&](QWidget& w) {
        program().services().askYes("внимание", "?", scale::AppWindow::MessageEditor);
        EXPECT_EQ(ProgramDialog::answeredRequests().back().centreOn, &w);
        escTwice();
    });
}

class GoodsEditorNames : public test::EditorsFixture {};

// A record's two name lines come into the name field by its alignment: with
// the marker between them for centred and left-aligned names, joined as
// stored for names kept as entered.
TEST_F(GoodsEditorNames, NameFieldFromTheRecordsLines)
{
    struct Case {
        std::int32_t align;
        const char* line1;
        const char* line2;
        QString shown;
    };
    start();
    memoryOnly(true);
    const std::string padded = std::string("Сыр Российский") + std::string(14, ' ');
    for (const Case& c : {Case{0, "   Сыр   ", " весовой ", QStringLiteral("Сыр | весовой")},
                          Case{1, "Сыр", "весовой", QStringLiteral("Сыр | весовой")},
                          Case{0, "Сыр", "", QStringLiteral("Сыр")},
                          Case{2, padded.c_str(), "весовой", QString::fromStdString(padded) + "весовой"}}) {
        SCOPED_TRACE(c.align);
        auto& set = program().context().Records.goodsToChange();
        set.clear();
        scale::GoodsRecord r;
        r.PLU = 3;
        r.Align = c.align;
        r.NameLine1 = c.line1;
        r.NameLine2 = c.line2;
        set.append(r);
        inGoodsEditor([&](QWidget& w) {
            auto* plu = find<TExSpinEdit>(w, "ExSpinEdit1");
            typeOver(plu, QStringLiteral("3"));
            QTest::keyClick(plu, Qt::Key_Return);
            EXPECT_EQ(find<QLineEdit>(w, "Edit1")->text(), c.shown);
            EXPECT_EQ(find<QComboBox>(w, "ComboBox3")->currentIndex(), c.align);
            escTwice();
        });
    }
}

class EditorsWhileBusy : public test::EditorsFixture {};

// A running command lets the windows' events in while it waits for the
// scale: the editors' keys then start nothing on the link, and a load asked
// for meanwhile comes once the command has ended.
TEST_F(EditorsWhileBusy, KeysStartNothingWhileACommandRuns)
{
    start();
    memoryOnly(true);
    scale::GoodsRecord r;
    r.PLU = 5;
    r.NameLine1 = "Мука";
    program().context().Records.goodsToChange().append(r);
    inGoodsEditor([&](QWidget& w) {
        auto& busyDepth = program().context().BusyDepth;
        const auto asked = app::ProgramDialog::answeredRequests().size();
        busyDepth = 1;
        for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F8})
            press(key);
        auto* plu = find<controls::TExSpinEdit>(w, "ExSpinEdit1");
        typeOver(plu, QStringLiteral("5"));
        QTest::keyClick(plu, Qt::Key_Return);
        EXPECT_EQ(app::ProgramDialog::answeredRequests().size(), asked);
        EXPECT_TRUE(find<QLineEdit>(w, "Edit1")->text().isEmpty());
        busyDepth = 0;
        EXPECT_SOON(find<QLineEdit>(w, "Edit1")->text() == QStringLiteral("Мука"));
        EXPECT_EQ(find<QLineEdit>(w, "Edit1")->text(), QStringLiteral("Мука"));
        escTwice();
    });
}

} // namespace
