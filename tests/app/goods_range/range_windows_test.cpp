// The goods-range, message-range and deletion windows, opened from the main
// window's menus against a simulated LP 1.6(II) scale.

#include "range_window_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/goods_deletion/tf_delete_goods.h"
#include "app/goods_range/tf_read_goods.h"
#include "app/message_range/tf_read_messages.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/services/window_services.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/tf_search.h"

#include "controls/edits/ex_spin_edit.h"
#include "scale/context/scale_context.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>
#include <utility>

namespace vendrok::test {
namespace {

using app::ProgramDialog;
using app::ScopedDialogAnswers;
using controls::TExSpinEdit;

struct RangeCase {
    const char* name;
    const char* action;
    const char* className;
    int first, last;
    bool setHeld;
    std::optional<ProgramDialog::Answer> answer;
    bool commandRuns;
    bool stillOpen;
    const char* redLine;    // a red log line the run must leave, or none
    const char* lastDialog; // the last dialog's text, or none when nothing was shown
    int tablesShown = 0;    // the window's table shown after the read
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

const char* const kRangeError = "Проверьте заданный диапазон,\r первое значение должно быть меньше второго.";
const char* const kNothingFound =
    "Нет ни одного сообщения из указанного диапазона,\rсоздайте новое сообщение,\rменю "
    "\"Редактировать\"\\\"Редактировать сообщение\".";

class RangeWindowCases : public RangeWindows, public testing::WithParamInterface<RangeCase> {};

TEST_P(RangeWindowCases, AskRunAndCloseAsTheirDesignSays)
{
    const RangeCase& c = GetParam();
    startWith(scale::ScaleModel::LP16);
    putGoods(3, "Три");
    putGoods(4, "Четыре");
    sim->withState([](auto&, scalesim::ScaleMemory& memory) { memory.messages[2] = {2, {"два"}}; });
    if (c.setHeld) {
        if (c.className == kMessages)
            holdMessage();
        else
            holdGoods();
    }
    bool stillOpen = false;
    std::string logBefore;
    withWindow(c.action, c.className, [&](QWidget& w) {
        setRange(w, c.first, c.last);
        if (c.answer)
            ProgramDialog::setNextAnswer(*c.answer);
        logBefore = logHtml();
        QTest::mouseClick(button(w, "Button1"), Qt::LeftButton);
        stillOpen = w.isVisible();
    });
    EXPECT_EQ(!sim->frames().received().empty(), c.commandRuns);
    EXPECT_EQ(stillOpen, c.stillOpen);
    if (c.redLine) {
        EXPECT_TRUE(loggedRed(c.redLine)) << logHtml();
    } else if (!c.commandRuns) {
        EXPECT_EQ(logHtml(), logBefore);
    }
    EXPECT_EQ(lastDialogText(), c.lastDialog ? QString::fromUtf8(c.lastDialog) : QString());
    EXPECT_EQ(goodsTablesShown, c.className == kGoods ? c.tablesShown : 0);
    EXPECT_EQ(messagesTablesShown, c.className == kMessages ? c.tablesShown : 0);
    // A declined question leaves the set as it was.
    if (c.setHeld && !c.commandRuns) {
        const auto& context = program().context();
        EXPECT_EQ(c.className == kMessages ? context.Records.messages().size()
                                           : context.Records.goods().size(),
                  1u);
    }
}

const ProgramDialog::Answer kYes = ScopedDialogAnswers::kYes;
const ProgramDialog::Answer kNo = ScopedDialogAnswers::kNo;

INSTANTIATE_TEST_SUITE_P(
    Windows, RangeWindowCases,
    testing::Values(
        // A first number above the last: the error, nothing sent; only the goods window closes.
        RangeCase{"GoodsBackwards", "N14", kGoods, 7, 3, false, {}, false, false, nullptr, kRangeError},
        RangeCase{"MessagesBackwards", "N4", kMessages, 7, 3, false, {}, false, true, nullptr, kRangeError},
        RangeCase{"DeletionBackwards", "N37", kDeletion, 7, 3, false, {}, false, true, nullptr, kRangeError},
        // Equal numbers are a range of one; an empty set asks nothing.
        RangeCase{"GoodsOneNumber", "N14", kGoods, 5, 5, false, {}, true, false, nullptr, nullptr, 1},
        RangeCase{"GoodsHeldDeclined", "N14", kGoods, 3, 4, true, kNo, false, false,
                  "Отмена загрузки Товаров", "В программе уже есть данные по товару,\r\rпереписать их ?"},
        RangeCase{"GoodsHeldAccepted", "N14", kGoods, 3, 4, true, kYes, true, false, nullptr,
                  "В программе уже есть данные по товару,\r\rпереписать их ?", 1},
        RangeCase{"MessagesHeldDeclined", "N4", kMessages, 1, 3, true, kNo, false, true,
                  "Отмена загрузки Сообщений",
                  "В программе уже есть данные по сообщениям,\r\rпереписать их ?"},
        RangeCase{"MessagesFound", "N4", kMessages, 1, 3, false, {}, true, false, nullptr, nullptr, 1},
        RangeCase{
            "MessagesNothingFound", "N4", kMessages, 5, 6, false, {}, true, false, nullptr, kNothingFound},
        RangeCase{"DeletionAccepted", "N37", kDeletion, 3, 4, false, kYes, true, false, nullptr,
                  "Удалить из весов данные по товарам с 3 по 4 ?"},
        RangeCase{"DeletionDeclined", "N37", kDeletion, 3, 4, false, kNo, false, false, nullptr,
                  "Удалить из весов данные по товарам с 3 по 4 ?"},
        RangeCase{"ZeroingAccepted", "N35", kDeletion, 3, 4, false, kYes, true, false, nullptr,
                  "Обнулить в весах данные по итогам продаж товаров с 3 по 4 ?"},
        RangeCase{"ZeroingDeclined", "N35", kDeletion, 3, 4, false, kNo, false, false, nullptr,
                  "Обнулить в весах данные по итогам продаж товаров с 3 по 4 ?"}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// What the accepted runs leave: the goods set holds what was read, the
// deletion removed the goods from the scale.
TEST_F(RangeWindows, AReadFillsTheSetAndTheStatusLineAndADeletionEmptiesTheScale)
{
    startWith(scale::ScaleModel::LP16);
    putGoods(3, "Три");
    putGoods(4, "Четыре");
    withWindow("N14", kGoods, [&](QWidget& w) {
        setRange(w, 1, 5);
        QTest::keyClick(w.findChild<TExSpinEdit*>("ExSpinEdit2"), Qt::Key_Return); // Enter starts the read
    });
    EXPECT_EQ(program().context().Records.goods().size(), 2u);
    EXPECT_EQ(framesWithOpcode(0x81), 5u);
    EXPECT_NE(program().services().goodsStatusLine().find("2"), std::string::npos);

    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    withWindow("N37", kDeletion, [&](QWidget& w) {
        setRange(w, 3, 4);
        QTest::mouseClick(button(w, "Button1"), Qt::LeftButton);
    });
    sim->withState([](auto&, scalesim::ScaleMemory& memory) { EXPECT_TRUE(memory.goods.empty()); });
}

// Each number is kept within its window's limits when the field is left:
// the read windows' first number 1..89999 and last 1..90000 (five digits may
// be typed, so the highest number a range reaches can be entered), the
// deletion window's 1..3999 and 1..4000 (four digits). Each limit is typed
// one past its edge.
TEST_F(RangeWindows, TypedNumbersAreKeptWithinEachWindowsLimits)
{
    startWith(scale::ScaleModel::LP16);
    struct Case {
        const char* action;
        const char* className;
        const char* edit;
        const char* typed;
        int expected;
    };
    const Case cases[] = {
        {"N14", kGoods, "ExSpinEdit1", "89999", 89999},   {"N14", kGoods, "ExSpinEdit1", "90000", 89999},
        {"N14", kGoods, "ExSpinEdit1", "0", 1},           {"N14", kGoods, "ExSpinEdit2", "90000", 90000},
        {"N14", kGoods, "ExSpinEdit2", "90001", 90000},   {"N14", kGoods, "ExSpinEdit2", "0", 1},
        {"N4", kMessages, "ExSpinEdit1", "90000", 89999}, {"N4", kMessages, "ExSpinEdit1", "0", 1},
        {"N4", kMessages, "ExSpinEdit2", "90000", 90000}, {"N4", kMessages, "ExSpinEdit2", "90001", 90000},
        {"N4", kMessages, "ExSpinEdit2", "0", 1},         {"N37", kDeletion, "ExSpinEdit1", "3999", 3999},
        {"N37", kDeletion, "ExSpinEdit1", "4000", 3999},  {"N37", kDeletion, "ExSpinEdit1", "0", 1},
        {"N37", kDeletion, "ExSpinEdit2", "4001", 4000},  {"N37", kDeletion, "ExSpinEdit2", "40000", 4000},
        {"N37", kDeletion, "ExSpinEdit2", "0", 1},
    };
    for (const Case& c : cases) {
        withWindow(c.action, c.className, [&](QWidget& w) {
            auto* typedInto = w.findChild<TExSpinEdit*>(c.edit);
            auto* other = w.findChild<TExSpinEdit*>(
                std::string_view(c.edit) == "ExSpinEdit1" ? "ExSpinEdit2" : "ExSpinEdit1");
            typedInto->setFocus();
            typedInto->selectAll();
            QTest::keyClicks(typedInto, QString::fromLatin1(c.typed));
            other->setFocus(); // leaving clamps
            EXPECT_EQ(typedInto->GetIntValue(), c.expected) << c.className << " " << c.edit << " " << c.typed;
        });
    }
}

// In the goods-range window Enter in a number starts the read at once, the
// focus still in the field: the range is checked as the fields show it once
// settled (a first number typed past its limit is the limit, not a range
// backwards), and read so.
TEST_F(RangeWindows, EnterReadsTheRangeAsTheFieldsShowItOnceSettled)
{
    startWith(scale::ScaleModel::LP16);
    withWindow("N14", kGoods, [&](QWidget& w) {
        setRange(w, 5, 90000);
        auto* first = w.findChild<TExSpinEdit*>("ExSpinEdit1");
        first->setFocus();
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("99999"));
        QTest::keyClick(first, Qt::Key_Return);
        EXPECT_EQ(first->text(), QStringLiteral("89999"));
    });
    EXPECT_EQ(lastDialogText(), QString()) << "no range error";
    EXPECT_EQ(framesWithOpcode(0x81), 2u);
    EXPECT_EQ(goodsTablesShown, 1);
}

// Each window closed with the focus still in a number typed past its range:
// the settings file keeps the number as the field shows it once settled.
TEST_F(RangeWindows, ClosingKeepsTheNumbersAsTheFieldsShowThemOnceSettled)
{
    startWith(scale::ScaleModel::LP16);
    struct Case {
        const char* action;
        const char* className;
        const char* file;
        const char* typed;
        const char* stored;
    };
    for (const Case& c : {Case{"N14", kGoods, "FormINI/F_ReadGoods.INI", "0", "1"},
                          Case{"N4", kMessages, "FormINI/F_ReadMessages.INI", "90001", "90000"},
                          Case{"N37", kDeletion, "FormINI/F_DeleteGoods.INI", "4001", "4000"}}) {
        SCOPED_TRACE(c.className);
        withWindow(c.action, c.className, [&](QWidget& w) {
            auto* last = w.findChild<TExSpinEdit*>("ExSpinEdit2");
            last->setFocus();
            last->selectAll();
            QTest::keyClicks(last, QString::fromLatin1(c.typed));
            w.close();
        });
        EXPECT_NE(fileBytes(c.file).find(std::string("\r\nExSpinEdit2_Value=") + c.stored + "\r\n"),
                  std::string::npos)
            << fileBytes(c.file);
    }
}

TEST_F(RangeWindows, TheNumbersAreKeptBetweenRuns)
{
    startWith(scale::ScaleModel::LP16);
    withWindow("N4", kMessages, [&](QWidget& w) { setRange(w, 120, 34567); });
    restart();
    withWindow("N4", kMessages, [&](QWidget& w) {
        EXPECT_EQ(w.findChild<TExSpinEdit*>("ExSpinEdit1")->GetIntValue(), 120);
        EXPECT_EQ(w.findChild<TExSpinEdit*>("ExSpinEdit2")->GetIntValue(), 34567);
    });
}

// Esc during a long read presses the stop button: the read ends at the
// next number, keeps what it read and says how far it got; while it runs
// the window will not close.
TEST_F(RangeWindows, EscStopsALongReadWhichKeepsWhatItRead)
{
    startWith(scale::ScaleModel::LP16);
    for (int plu : {1, 2, 3})
        putGoods(plu, "Товар");
    sim->setFaults({.kind = scalesim::Faults::Kind::Slow, .delayMs = 5});
    bool refusedToClose = false;
    bool stopFocused = false;
    bool pressed = false;
    withWindow("N14", kGoods, [&](QWidget& w) {
        setRange(w, 1, 2000);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (pressed || framesWithOpcode(0x81) < 5)
                return;
            pressed = true;
            stopFocused = QApplication::focusWidget() == button(w, "Button3");
            refusedToClose = !w.close() && w.isVisible();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        poll.start(5);
        QTest::mouseClick(button(w, "Button1"), Qt::LeftButton);
        EXPECT_FALSE(button(w, "Button3")->isVisible());
    });
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(stopFocused);
    EXPECT_TRUE(refusedToClose);
    const std::size_t reads = framesWithOpcode(0x81);
    EXPECT_LT(reads, 2000u);
    const auto& set = program().context().Records.goods();
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(set.Result.Msg.str(), "Считано данных 3, нет данных у " + std::to_string(reads - 3) + ".");
    EXPECT_TRUE(loggedRed("Чтение прервано пользователем после PLU " + std::to_string(reads) + "."));
}

// Enter moves from the first number to the last and on to the action
// button; in the goods window, whose "Прочитать" is the default button, it
// starts the read from either number.
TEST_F(RangeWindows, EnterMovesThroughTheNumbersToTheActionButton)
{
    startWith(scale::ScaleModel::LP16);
    for (const auto& [action, className] : {std::pair{"N4", kMessages}, std::pair{"N37", kDeletion}}) {
        SCOPED_TRACE(action);
        withWindow(action, className, [&](QWidget& w) {
            auto* first = w.findChild<TExSpinEdit*>("ExSpinEdit1");
            first->setFocus();
            QTest::keyClick(first, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), w.findChild<TExSpinEdit*>("ExSpinEdit2"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), button(w, "Button1"));
            EXPECT_TRUE(w.isVisible());
        });
    }
    EXPECT_TRUE(sim->frames().received().empty());
    withWindow("N14", kGoods, [&](QWidget& w) {
        setRange(w, 1, 1);
        auto* first = w.findChild<TExSpinEdit*>("ExSpinEdit1");
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
    });
    EXPECT_FALSE(sim->frames().received().empty());
}

// The option that holds the stop button back shows it disabled in the read
// windows while they read (the deletion window's stays enabled).
TEST_F(RangeWindows, WithTheStopHeldBackTheReadWindowsShowItDisabled)
{
    startWith(scale::ScaleModel::LP16);
    find<QCheckBox>(fProgParam(), "CB_Break")->setChecked(true);
    ASSERT_TRUE(program().services().options().CB_Break);
    putGoods(1, "Товар");
    sim->withState([](auto&, scalesim::ScaleMemory& memory) { memory.messages[1] = {1, {"одно"}}; });
    for (const auto& [action, className] : {std::pair{"N14", kGoods}, std::pair{"N4", kMessages}}) {
        SCOPED_TRACE(action);
        sim->frames().clear();
        bool seen = false;
        bool shown = false;
        bool enabled = true;
        bool focused = true;
        withWindow(action, className, [&](QWidget& w) {
            setRange(w, 1, 2000);
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (seen || sim->frames().received().empty())
                    return;
                seen = true;
                shown = button(w, "Button3")->isVisible();
                enabled = button(w, "Button3")->isEnabled();
                focused = QApplication::focusWidget() == button(w, "Button3");
                program().context().AbortFlag = 1;
            });
            poll.start(1);
            sim->setFaults({.kind = scalesim::Faults::Kind::Slow, .delayMs = 5});
            QTest::mouseClick(button(w, "Button1"), Qt::LeftButton);
            sim->setFaults({});
        });
        ASSERT_TRUE(seen);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(enabled);
        EXPECT_FALSE(focused);
    }
}

// A first Esc focuses "Закрыть ", a second one closes; the goods window
// closes on the first.
TEST_F(RangeWindows, EscClosesAsEachWindowSays)
{
    startWith(scale::ScaleModel::LP16);
    withWindow("N37", kDeletion, [&](QWidget& w) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), button(w, "Button2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    withWindow("N14", kGoods, [&](QWidget& w) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    // Enter on the focused "Закрыть " closes rather than reading.
    withWindow("N14", kGoods, [&](QWidget& w) {
        button(w, "Button2")->setFocus();
        QTest::keyClick(button(w, "Button2"), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(sim->frames().received().empty());
}

// After a read the operator sees the table of what was read; the range
// window waits behind it and closes once the table did.
TEST_F(RangeWindows, AReadShowsItsTableAndTheWindowClosesAfterIt)
{
    startWith(scale::ScaleModel::LP16);
    putGoods(3, "Три");
    putGoods(4, "Четыре");
    sim->withState([](auto&, scalesim::ScaleMemory& memory) { memory.messages[2] = {2, {"два"}}; });
    showTablesForReal();
    struct Case {
        const char* action;
        const char* className;
        const char* caption;
        std::vector<std::string> codes;
    };
    for (const Case& c : {Case{"N14", kGoods, " Товары : записей: 2, пустых: 0 PLU: 3..4", {"3", "4"}},
                          Case{"N4", kMessages, " Сообщения : записей: 1, пустых: 0  PLU: 2..2", {"2"}}}) {
        QString caption;
        std::vector<std::string> ids;
        bool rangeWindowBehind = false;
        bool closedAfter = false;
        withWindow(c.action, c.className, [&](QWidget& w) {
            setRange(w, 1, 5);
            whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
                auto& table = static_cast<app::TF_Search&>(modal);
                caption = table.windowTitle();
                for (table.Tbl().first(); !table.Tbl().eof(); table.Tbl().next())
                    ids.push_back(table.Tbl().fieldByName("ID").asString());
                rangeWindowBehind = w.isVisible();
                QTest::keyClick(table.grid().widget(), Qt::Key_Escape);
            });
            QTest::mouseClick(button(w, "Button1"), Qt::LeftButton);
            closedAfter = !w.isVisible();
        });
        // The caption is a blank and the set's status line.
        EXPECT_EQ(caption, " " + QString::fromUtf8(c.caption)) << c.action;
        EXPECT_EQ(ids, c.codes) << c.action;
        EXPECT_TRUE(rangeWindowBehind) << c.action;
        EXPECT_TRUE(closedAfter) << c.action;
    }
}

} // namespace
} // namespace vendrok::test
