// The main window's menus and shortcuts by scale model and by what memory
// holds, PLU renumbering, and the hooks the goods and messages tables call.

#include "../scale_settings/scale_window_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/services/window_services.h"

#include "scale/context/scale_context.h"
#include "scale/context/set_status.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace vendrok::test {
namespace {

using app::ProgramDialog;
using app::ScopedDialogAnswers;
using scale::ScaleModel;

// Compared letter for letter with the text of each Refused row, so a new wording in the program
// has to be copied here too.
const QString kRefusal = QStringLiteral("Ошибка! Не реализовано в данной версии весов.");

// Plays commands by key or by menu item and puts records straight into memory, so a test can set
// up what is held without a read from the scale or from a file.
class MainMenu : public ScaleWindowFixture {
protected:
    // A shortcut as a person presses it, or an item as a click on it runs it.
    void run(const std::variant<QKeySequence, const char*>& command)
    {
        // The type held in the variant picks the route: a QKeySequence is typed at the main
        // window, a plain string is taken as the object name of an action. The window is activated
        // first because Qt matches a window's shortcuts only while that window is active.
        if (const auto* key = std::get_if<QKeySequence>(&command)) {
            activate(form1());
            QTest::keySequence(&form1(), *key);
        } else {
            trigger(std::get<const char*>(command));
        }
    }

    // Tells whether an item is enabled while its menu is open. popup() returns at once, unlike
    // exec(), so the state can be read between showing and hiding. Read after hide(), the answer
    // would be true even for an item the menu had just shown disabled, because closing the menu
    // enables the items again.
    bool enabledInMenu(QMenu* menu, const char* item)
    {
        menu->popup(QPoint(0, 0));
        const bool enabled = find<QAction>(form1(), item)->isEnabled();
        menu->hide();
        return enabled;
    }

    // Appends to what memory already holds, in the order given, and does not call settleGoods().
    // The renumbering tests rely on that order: {30, 10, 20} must still start with 30. A test that
    // needs the goods settled calls settleGoods() itself.
    void holdGoods(std::initializer_list<std::pair<int, const char*>> goods)
    {
        for (const auto& [plu, name] : goods) {
            scale::GoodsRecord record;
            record.PLU = plu;
            record.Name = name;
            program().context().Records.goodsToChange().append(record);
        }
    }
    // Fills the first text line and leaves the others as a new record has them. Unlike holdGoods()
    // it settles the records after the append.
    void holdMessage(int number, const char* line)
    {
        scale::MessageRecord message;
        message.Number = number;
        message.S[0] = line;
        program().context().Records.messagesToChange().append(message);
        program().context().Records.settleMessages();
    }
    // Gives a copy of the goods as PLU and name, ordered by name, so that a test can state which
    // record got which number without depending on the order memory holds them in.
    std::vector<std::pair<int, std::string>> goodsByName()
    {
        std::vector<std::pair<int, std::string>> out;
        for (const scale::GoodsRecord& record : program().context().Records.goods())
            out.emplace_back(record.PLU, record.Name.str());
        // Compares names alone; two goods of the same name would come out in no fixed order, so
        // the tests that use this give their goods different names.
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second < b.second; });
        return out;
    }
};

// What a command did: the refusal, another told text, a question, or a
// window of that class.
struct Refused {};
// Covers a plain message as well as a question: in both cases the whole text has to match, with \r
// as the line break.
struct Told {
    QString text;
};
// The class name is written with its namespaces, since it is compared as a whole with the name
// recorded for the modal window that showed.
struct Window {
    const char* className;
};
using Outcome = std::variant<Refused, Told, Window>;

// A string literal ends up as the const char* alternative and so means an action's object name. A
// shortcut has to be written as a QKeySequence; "Ctrl+H" as a string would be looked up as a menu
// item.
struct CommandCase {
    std::variant<QKeySequence, const char*> command;
    Outcome outcome;
};

// Shortcuts reach their handlers whatever the menus showed, also before any
// menu was opened; what a model lacks is refused with a message and nothing
// is sent to the scale.
TEST_F(MainMenu, EachModelIsRefusedWhatItLacksFromTheMenuAndTheShortcut)
{
    const QKeySequence hotKeys(Qt::CTRL | Qt::Key_H), settings(Qt::CTRL | Qt::Key_P),
        readMessages(Qt::SHIFT | Qt::CTRL | Qt::Key_M);
    // This text and the next are questions that the loop below answers with No, so their rows also
    // show that a declined command sends no frame to the scale.
    const Told clearTotals{QStringLiteral("Обнулить суммарный итог продаж по всем товарам ?")};
    const Told deleteAll{QStringLiteral("Удалить из весов все данные по товарам, по всем отделам ?")};
    // A model lists just the commands worth telling apart, not its whole menu. Reading messages,
    // for example, has three outcomes: LP15 refuses it, LP16 opens a window, and CL3000 explains
    // that messages are loaded together with the goods.
    const std::vector<std::pair<ScaleModel, std::vector<CommandCase>>> table = {
        {ScaleModel::LP15,
         {{hotKeys, Refused{}},
          {settings, Refused{}},
          {"N36", Refused{}},
          {readMessages, Refused{}},
          {"N35", Refused{}},
          {"N40", Refused{}},
          {"N44", Refused{}},
          {"Del_All_Gds", Refused{}},
          {"Del_All_Mess", Refused{}}}},
        {ScaleModel::LP16,
         {{hotKeys, Window{"vendrok::app::TF_KeysPLU"}},
          {settings, Window{"vendrok::app::TF_Setting"}},
          {"N36", clearTotals},
          {readMessages, Window{"vendrok::app::TF_ReadMessages"}},
          {"N35", Window{"vendrok::app::TF_DeleteGoods"}},
          {"Del_All_Gds", Refused{}}}},
        {ScaleModel::CL5000,
         {{hotKeys, Refused{}},
          {settings, Refused{}},
          {"N36", Refused{}},
          {"N40", Refused{}},
          {"N35", Refused{}},
          {"Del_All_Gds", deleteAll}}},
        {ScaleModel::CL3000,
         {{readMessages,
           Told{QStringLiteral("Данные по товару (сообщениям) загружаются для CL5000J(R), CL3000 вместе с "
                               "товаром,\rдля загрузки сообщений выполните загрузку товара.")}},
          {"Del_All_Mess", Refused{}}}},
    };
    for (const auto& [model, cases] : table) {
        // The model is chosen at the start, so each model gets a start of its own, paired with the
        // end() after its rows.
        startWith(model);
        closeModalWindowsThatShow();
        for (const CommandCase& row : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "model " << static_cast<int>(model) << ", case " << (&row - cases.data()));
            // Dialogs and frames pile up from row to row, so a row is judged by the difference to
            // these counts. If 4 dialogs were answered before it, a refusal must bring the count
            // to 5.
            const std::size_t asked = dialogCount();
            const std::size_t framesBefore = sim->frames().received().size();
            // Emptied for each row, so that entry 0 below is the window this command opened and
            // not one left from the row before.
            shownModalWindows.clear();
            // Given before the command runs, because the question is asked and answered while
            // run() is still under way.
            ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
            run(row.command);
            if (const auto* window = std::get_if<Window>(&row.outcome)) {
                // Waits for the window instead of looking once, and stops the test if none came,
                // as the next line reads entry 0.
                ASSERT_SOON_EQ(shownModalWindows.size(), 1u);
                EXPECT_EQ(shownModalWindows[0], QString::fromLatin1(window->className));
                EXPECT_EQ(dialogCount(), asked);
                // A row that opens a window ends here, so the frame count is not compared for it;
                // that check belongs to refusals, messages and declined questions.
                continue;
            }
            // Has to stop the test on failure: without a new dialog, back() below would give the
            // request of an earlier row, or read from an empty list.
            ASSERT_EQ(dialogCount(), asked + 1);
            EXPECT_TRUE(shownModalWindows.empty());
            const app::DialogRequest& request = ProgramDialog::answeredRequests().back();
            EXPECT_EQ(sim->frames().received().size(), framesBefore);
            if (std::holds_alternative<Refused>(row.outcome)) {
                EXPECT_EQ(request.text, kRefusal);
                EXPECT_EQ(request.title, QStringLiteral("Внимание"));
                EXPECT_EQ(request.centreOn, &form1());
            } else {
                EXPECT_EQ(request.text, std::get<Told>(row.outcome).text);
            }
        }
        stopClosingModalWindows();
        end();
    }
}

// What is put into memory before the menus are opened. Both is there for the items that look at
// one kind of record, which must not be put off by the other.
enum class Held { Nothing, Goods, Messages, Both };
// Goods, Messages and GoodsOrMessages depend on what memory holds, whatever the model; Lp16Only,
// NotLp15 and Cl5000 depend on the model, whatever memory holds. The switch in the test below
// turns a rule into the expected state, so a new rule needs a case there.
enum class Rule { Goods, Messages, GoodsOrMessages, Lp16Only, NotLp15, Cl5000 };

// What the menus show, by model and by what memory holds, at the moment a
// menu opens; every item is enabled again once its menu has closed, so its
// shortcut reaches it.
TEST_F(MainMenu, MenusEnableTheirItemsByModelAndByWhatMemoryHolds)
{
    // In the order menu, item, rule. The menu has to be the one the item's state is set by, since
    // the test opens that menu and no other before it looks at the item.
    const std::vector<std::tuple<const char*, const char*, Rule>> items = {
        {"N123", "N22", Rule::Goods},
        {"N123", "N23", Rule::Messages},
        {"N123", "N222", Rule::GoodsOrMessages},
        {"N25", "N32", Rule::Lp16Only},
        {"N25", "N4", Rule::NotLp15},
        {"N25", "N8", Rule::Goods},
        {"N25", "N9", Rule::Messages},
        {"N38", "N40", Rule::Lp16Only},
        {"N38", "N210", Rule::Lp16Only},
        {"N38", "N41", Rule::Lp16Only},
        {"N38", "N42", Rule::Lp16Only},
        {"N38", "N43", Rule::Lp16Only},
        {"N38", "N44", Rule::Lp16Only},
        {"N330", "N34", Rule::Lp16Only},
        {"N330", "N36", Rule::Lp16Only},
        {"N330", "N35", Rule::Lp16Only},
        {"N330", "Del_All_Gds", Rule::Cl5000},
        {"N330", "Del_All_Mess", Rule::Cl5000},
    };
    // Items no rule touches.
    const std::vector<std::pair<const char*, const char*>> always = {
        {"N123", "N12"}, {"N25", "N14"},  {"N25", "N54"},           {"N38", "N39"},
        {"N38", "N20"},  {"N330", "N37"}, {"N330", "PLU1"},         {"N26", "N3"},
        {"N26", "N5"},   {"N26", "N29"},  {"N38", "PechFormhtml1"}, {"N38", "N16"},
    };
    // CL5000J is here beside CL5000 because the two differ: Del_All_Gds and Del_All_Mess are
    // expected enabled on CL5000 and disabled on CL5000J, while N4 is enabled on both.
    for (ScaleModel model : {ScaleModel::LP15, ScaleModel::LP16, ScaleModel::CL5000, ScaleModel::CL5000J}) {
        startWith(model);
        for (Held held : {Held::Nothing, Held::Goods, Held::Messages, Held::Both}) {
            // The program keeps running through the four holdings of a model, so both lists are
            // emptied first. Otherwise PLU 7 from the Goods round would still be there in the
            // Messages round, where N22 has to be disabled.
            program().context().Records.goodsToChange().clear();
            program().context().Records.messagesToChange().clear();
            const bool goods = held == Held::Goods || held == Held::Both;
            const bool messages = held == Held::Messages || held == Held::Both;
            if (goods)
                holdGoods({{7, "Хлеб"}});
            if (messages)
                holdMessage(3, "Состав");
            for (const auto& [menu, item, rule] : items) {
                bool expected = false;
                // With LP16 and one message held, for example, N22 and N8 come out false, N23, N9
                // and N222 true, N32 true by its model, N4 true because the model is not LP15, and
                // Del_All_Gds false.
                switch (rule) {
                case Rule::Goods:
                    expected = goods;
                    break;
                case Rule::Messages:
                    expected = messages;
                    break;
                case Rule::GoodsOrMessages:
                    expected = goods || messages;
                    break;
                case Rule::Lp16Only:
                    expected = model == ScaleModel::LP16;
                    break;
                case Rule::NotLp15:
                    expected = model != ScaleModel::LP15;
                    break;
                case Rule::Cl5000:
                    expected = model == ScaleModel::CL5000;
                    break;
                }
                EXPECT_EQ(enabledInMenu(find<QMenu>(form1(), menu), item), expected)
                    << item << " model " << static_cast<int>(model) << " held " << static_cast<int>(held);
                // Looks at the same item after enabledInMenu() has closed the menu: an item left
                // disabled there would have a dead shortcut.
                EXPECT_TRUE(find<QAction>(form1(), item)->isEnabled()) << item;
            }
            // These are checked in each of the sixteen rounds of model and holding, so a rule that
            // is widened by mistake to one of them shows up here.
            for (const auto& [menu, item] : always)
                EXPECT_TRUE(enabledInMenu(find<QMenu>(form1(), menu), item)) << item;
        }
        end();
    }
}

// With nothing in memory, the upload and table shortcuts say so instead of
// doing nothing.
TEST_F(MainMenu, ShortcutsOnAnEmptyMemoryTellWhatIsMissing)
{
    startWith(ScaleModel::LP16);
    const QString noGoods = QStringLiteral("В памяти программы нет данных по Товарам,\rвведите хотя бы один "
                                           "Товар (нажав Alt+G).");
    const QString noMessages = QStringLiteral("В памяти программы нет данных по Сообщениям,\rвведите хотя бы "
                                              "одно Сообщение (нажав Alt+M).");
    int tablesShown = 0;
    // Both hooks are replaced by a counter, so no table window opens and the test can tell whether
    // a command got as far as asking for one.
    form1().recordWindows().showGoodsTable = [&] { ++tablesShown; };
    form1().recordWindows().showMessagesTable = [&] { ++tablesShown; };
    // The first two keys, with Ctrl+Alt, are the uploads and the last two the tables; for the same
    // kind of record both give the same text.
    for (const auto& [key, text] : std::vector<std::pair<QKeySequence, QString>>{
             {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G), noGoods},
             {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M), noMessages},
             {QKeySequence(Qt::CTRL | Qt::Key_G), noGoods},
             {QKeySequence(Qt::CTRL | Qt::Key_M), noMessages},
         }) {
        const std::size_t asked = dialogCount();
        run(key);
        // Stops on failure, because lastDialogText() would otherwise still be the text of the key
        // before.
        ASSERT_EQ(dialogCount(), asked + 1) << key.toString().toStdString();
        EXPECT_EQ(lastDialogText(), text);
    }
    EXPECT_EQ(tablesShown, 0);
    EXPECT_TRUE(opcodesReceived().empty());

    // The same table keys with records in memory. The count of 2 shows that the replaced hooks are
    // really reached, which gives the 0 above its meaning.
    holdGoods({{7, "Хлеб"}});
    holdMessage(3, "Состав");
    run(QKeySequence(Qt::CTRL | Qt::Key_G));
    run(QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(tablesShown, 2);
}

// The printable lists with no goods in memory do nothing: no question, no
// list, no log line, also when their template is missing. With goods the
// same items reach the list, which tells of its missing template.
TEST_F(MainMenu, ThePrintableListsDoNothingWithNoGoods)
{
    startWith(ScaleModel::LP16);
    closeModalWindowsThatShow();
    const std::vector<std::pair<const char*, const char*>> lists = {{"N20", "PechForm.html"},
                                                                    {"PechFormhtml1", "PechFormMess.html"}};
    // The round without templates has to come first: the second round writes the files, and they
    // stay in the folder afterwards.
    for (const bool templates : {false, true}) {
        for (const auto& [item, templateName] : lists) {
            SCOPED_TRACE(std::string(item) + (templates ? " with its template" : " without a template"));
            if (templates)
                writeIni(templateName,
                         "<html><body>\n<p>$PLU $NAMEGOODS $PRICE $MESSTEXT</p>\n</body></html>\n");
            const std::size_t asked = dialogCount();
            // The log is kept whole and compared whole, so a single added line of any kind fails
            // the row.
            const std::string log = logHtml();
            trigger(item);
            EXPECT_EQ(dialogCount(), asked);
            EXPECT_TRUE(shownModalWindows.empty());
            EXPECT_FALSE(exists("GoodsList.HTML"));
            EXPECT_EQ(logHtml(), log);
        }
    }
    stopClosingModalWindows();

    // The templates written in the second round are still there and would let the list be made, so
    // they go before the part that expects the message about a missing file.
    for (const auto& [item, templateName] : lists)
        std::filesystem::remove(home.path() / templateName);
    holdGoods({{7, "Хлеб"}});
    for (const auto& [item, templateName] : lists) {
        trigger(item);
        EXPECT_EQ(lastDialogText(),
                  QStringLiteral("Ошибка формирования Печатной Формы.\rНе могу найти файл \"") +
                      QString::fromLatin1(templateName) + QStringLiteral("\""));
    }
}

// The table and editor items reach the windows made for them; the goods
// table with messages is told so only while it shows.
TEST_F(MainMenu, TheTableAndEditorItemsOpenTheirWindows)
{
    startWith(ScaleModel::LP16);
    holdGoods({{7, "Хлеб"}});
    holdMessage(3, "Состав");
    std::vector<std::string> opened;
    app::RecordWindows& windows = form1().recordWindows();
    // The flag is read inside the hook, at the moment the table is asked for, because it is set
    // back once the table command is over; the last check of the test sees it false again.
    windows.showGoodsTable = [&] {
        opened.push_back("goods table" +
                         std::string(program().tables()->lists().withMessages() ? " with messages" : ""));
    };
    windows.showMessagesTable = [&] { opened.push_back("messages table"); };
    windows.openGoodsEditor = [&](int plu) { opened.push_back("goods editor " + std::to_string(plu)); };
    windows.openMessageEditor = [&](int number) {
        opened.push_back("message editor " + std::to_string(number));
    };
    run(QKeySequence(Qt::CTRL | Qt::Key_G));
    run("N111");
    run(QKeySequence(Qt::CTRL | Qt::Key_M));
    // The editor items pass 0 and not the number of a held record: PLU 7 and message 3 are in
    // memory, and neither is handed over.
    run(QKeySequence(Qt::ALT | Qt::Key_G));
    run(QKeySequence(Qt::ALT | Qt::Key_M));
    EXPECT_EQ(opened, (std::vector<std::string>{"goods table", "goods table with messages", "messages table",
                                                "goods editor 0", "message editor 0"}));
    EXPECT_FALSE(program().tables()->lists().withMessages());
}

// Two actions on one key would leave both dead: every key of the window
// belongs to one action.
TEST_F(MainMenu, EveryShortcutBelongsToOneAction)
{
    startWith(ScaleModel::LP16);
    std::map<QString, QString> owners;
    // Looks at actions that belong directly to the window; an action owned by a child widget is
    // not counted here.
    for (QAction* action : form1().findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (const QKeySequence& key : action->shortcuts()) {
            // When the key is already in the map, emplace() changes nothing and gives back the
            // existing entry, so the failure text can name both the first owner and the second.
            const auto [at, added] = owners.emplace(key.toString(), action->objectName());
            EXPECT_TRUE(added) << key.toString().toStdString() << ": " << at->second.toStdString() << " and "
                               << action->objectName().toStdString();
        }
    }
    // Shows that the loop did collect keys: at() throws when the key is missing, so an empty map
    // cannot pass.
    EXPECT_EQ(owners.at(QStringLiteral("Ctrl+Alt+A")), QStringLiteral("N54"));
}

// Held as 30 "В", 10 "А", 20 "Б", the goods become 1, 2 and 3 in that order. Listed by name this
// reads 2 "А", 3 "Б", 1 "В", which differs from a numbering by old PLU or by name.
TEST_F(MainMenu, RenumberingGivesTheGoodsOneTwoThreeInTheOrderTheyAreHeld)
{
    startWith(ScaleModel::LP16);
    int tablesShown = 0;
    form1().recordWindows().showGoodsTable = [&] { ++tablesShown; };
    holdGoods({{30, "В"}, {10, "А"}, {20, "Б"}});

    // A declined question must leave the numbers alone, so the first record still has PLU 30.
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    trigger("PLU1");
    EXPECT_EQ(lastDialogText(),
              QStringLiteral("Пересчитать (установить) номера PLU по порядку ?\rПересчет будет "
                             "только для таблицы товаров, которая в памяти компьютера.\r"
                             "Актуально для версии 1.5"));
    EXPECT_EQ(program().context().Records.goods()[0].PLU, 30);

    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    trigger("PLU1");
    EXPECT_EQ(goodsByName(), (std::vector<std::pair<int, std::string>>{{2, "А"}, {3, "Б"}, {1, "В"}}));
    // Sorted again for the table, which then shows.
    EXPECT_EQ(program().context().Records.goods()[0].PLU, 1);
    EXPECT_EQ(tablesShown, 1);
    // Renumbering is a change in memory: nothing goes to the scale, and the command leaves no busy
    // level behind.
    EXPECT_TRUE(opcodesReceived().empty());
    EXPECT_EQ(program().context().BusyDepth, 0);
}

// The stop button, pressed as soon as the gauge moves, ends the run after the
// record being numbered.
TEST_F(MainMenu, AStopAfterTheFirstRecordLeavesTheOthersAsTheyWere)
{
    startWith(ScaleModel::LP16);
    form1().recordWindows().showGoodsTable = [] {}; // the table would wait for a person
    holdGoods({{30, "В"}, {10, "А"}, {20, "Б"}});
    QPushButton* stop = form1().button(5);
    // Clicks from inside the run, as the test gets no turn until trigger() returns. The gauge may
    // also move while no run can be stopped; click() works on a hidden button too, hence the look
    // at isVisible().
    QObject::connect(form1().Gauge1(), &QProgressBar::valueChanged, stop, [stop] {
        if (stop->isVisible() && stop->isEnabled())
            stop->click();
    });
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    trigger("PLU1");
    // "В" was first and got its 1 before the stop took effect; "А" and "Б" keep 10 and 20. What
    // was numbered already is not taken back.
    EXPECT_EQ(goodsByName(), (std::vector<std::pair<int, std::string>>{{10, "А"}, {20, "Б"}, {1, "В"}}));
    EXPECT_EQ(program().context().AbortFlag, 0);
}

// Yes is laid ready in case the question comes first. The check looks at the last dialog, so it
// holds whether the message comes alone or after the question.
TEST_F(MainMenu, RenumberingWithNoGoodsSaysSo)
{
    startWith(ScaleModel::LP16);
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    trigger("PLU1");
    EXPECT_EQ(
        lastDialogText(),
        QStringLiteral("Нет данных по товарам в памяти,\rпроизведите чтение товаров из весов или из файла"));
}

// Names which of the four row methods of the main window a case calls.
enum class Hook { GoodsEdit, GoodsInsert, MessageEdit, MessageInsert };

// Enter and Insert on a table row open the editor: Insert on PLU n opens PLU
// n + 1, on an empty goods table PLU 1.
TEST_F(MainMenu, EnterAndInsertOnATableRowOpenTheEditorOnTheirRecord)
{
    startWith(ScaleModel::LP16);
    // resultId is the row's id as the table hands it over, as text. An empty opened means that no
    // editor may open.
    struct Case {
        Hook hook;
        bool goodsHeld;
        const char* resultId;
        std::optional<int> opened;
    };
    // An id that is not a number, such as "4x" or "no", opens nothing. An empty id opens number 1
    // on Insert when nothing of that kind is held, but nothing when goods are there, since it then
    // points at no row. An id of "7" gives message 8 on Insert and 7 on Edit.
    const std::vector<Case> table = {
        {Hook::GoodsInsert, false, "", 1},    {Hook::GoodsInsert, true, "41", 42},
        {Hook::GoodsInsert, true, "", {}},    {Hook::GoodsInsert, true, "4x", {}},
        {Hook::GoodsEdit, true, "41", 41},    {Hook::GoodsEdit, true, "", {}},
        {Hook::MessageInsert, false, "7", 8}, {Hook::MessageInsert, false, "", 1},
        {Hook::MessageEdit, false, "7", 7},   {Hook::MessageEdit, false, "no", {}},
    };
    std::optional<int> opened;
    form1().recordWindows().openGoodsEditor = [&](int n) { opened = n; };
    // Message numbers are moved up by 1000 so that a call of the wrong editor cannot pass: Insert
    // on message 7 must give 1008, while the goods editor opened on 8 would give 8.
    form1().recordWindows().openMessageEditor = [&](int n) { opened = 1000 + n; };
    for (const Case& row : table) {
        program().context().Records.goodsToChange().clear();
        if (row.goodsHeld)
            holdGoods({{41, "Сыр"}});
        // Cleared for each row, or a row that expects no editor would see the number of the row
        // before.
        opened.reset();
        const QString id = QString::fromUtf8(row.resultId);
        switch (row.hook) {
        case Hook::GoodsEdit:
            form1().GoodsRowEdit(id);
            break;
        case Hook::GoodsInsert:
            form1().GoodsRowInsert(id);
            break;
        case Hook::MessageEdit:
            form1().MessageRowEdit(id);
            break;
        case Hook::MessageInsert:
            form1().MessageRowInsert(id);
            break;
        }
        const bool message = row.hook == Hook::MessageEdit || row.hook == Hook::MessageInsert;
        // The same shift of 1000 as in the hook, applied when an editor is expected; no number
        // stays no number.
        const std::optional<int> expected =
            row.opened ? std::optional<int>(*row.opened + (message ? 1000 : 0)) : std::nullopt;
        EXPECT_EQ(opened, expected) << "case " << (&row - table.data());
    }
}

// Runs in the memory-only mode, so the deletes here concern the records held in memory. The stray
// spaces in the name are deliberate: the question must show "Сыр Российский", trimmed and with
// single spaces.
TEST_F(MainMenu, DeleteOnAGoodsRowAsksOnlyWhenTheOptionSaysSo)
{
    startWith(ScaleModel::LP16);
    form1().setWriteMode(true);
    holdGoods({{41, "  Сыр   Российский "}, {42, "Масло"}});
    program().context().Records.settleGoods();

    find<QCheckBox>(fProgParam(), "CB_TableDelete")->setChecked(true);
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
    form1().GoodsRowDelete(QStringLiteral("41"));
    EXPECT_EQ(lastDialogText(), QStringLiteral("Удалить из весов данные по товару № 41 \"Сыр Российский\"?"));
    EXPECT_EQ(program().context().Records.goods().size(), 2u);

    // With the option off the same row goes at once: the dialog count stands still and PLU 42 is
    // what remains.
    find<QCheckBox>(fProgParam(), "CB_TableDelete")->setChecked(false);
    const std::size_t asked = dialogCount();
    form1().GoodsRowDelete(QStringLiteral("41"));
    EXPECT_EQ(dialogCount(), asked);
    ASSERT_EQ(program().context().Records.goods().size(), 1u);
    EXPECT_EQ(program().context().Records.goods()[0].PLU, 42);
    // A row whose PLU memory does not hold deletes nothing.
    form1().GoodsRowDelete(QStringLiteral("99"));
    EXPECT_EQ(program().context().Records.goods().size(), 1u);
}

// The uploads go to the scale whatever the operator chose: the banner says so
// while they run, and the operator's mode is back afterwards.
TEST_F(MainMenu, AnUploadShowsTheScaleModeWhileItRunsAndPutsTheOperatorsModeBack)
{
    startWith(ScaleModel::LP16);
    form1().setWriteMode(true);
    const QString memoryOnlyBanner = form1().label(3)->text();
    holdGoods({{10, "А"}, {20, "Б"}});
    std::vector<std::pair<bool, QString>> during;
    // The mode and the banner are noted at each move of the gauge, because by the time trigger()
    // returns the operator's mode is already back.
    QObject::connect(form1().Gauge1(), &QProgressBar::valueChanged, form1().label(3),
                     [&] { during.emplace_back(form1().WriteMode(), form1().label(3)->text()); });
    ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
    trigger("N8");
    // Without a single note the loop below would check nothing and pass, so an upload that never
    // moved the gauge stops the test here.
    ASSERT_FALSE(during.empty());
    for (const auto& [memoryOnly, banner] : during) {
        EXPECT_FALSE(memoryOnly);
        EXPECT_NE(banner, memoryOnlyBanner);
    }
    // Counted in the simulated scale's own memory: both goods arrived there although the operator
    // had chosen memory only.
    std::size_t onScale = 0;
    sim->withState([&](auto&, scalesim::ScaleMemory& memory) { onScale = memory.goods.size(); });
    EXPECT_EQ(onScale, 2u);
    EXPECT_TRUE(form1().WriteMode());
    EXPECT_EQ(form1().label(3)->text(), memoryOnlyBanner);
}

// A CL5000 deletes the message on the scale; the other models cannot, and
// get it written back empty.
TEST_F(MainMenu, DeleteOnAMessageRowDeletesOnACl5000AndWritesItEmptyElsewhere)
{
    for (ScaleModel model : {ScaleModel::CL5000, ScaleModel::LP16}) {
        startWith(model);
        // Message 5 is put on the scale as well as into memory, so the CL5000 part has something
        // to delete and its later count of 0 means a real delete.
        sim->withState([](auto&, scalesim::ScaleMemory& memory) {
            memory.messages[5] = scalesim::SimMessage{5, {"Состав"}};
        });
        holdMessage(5, "Состав");
        find<QCheckBox>(fProgParam(), "CB_TableDelete")->setChecked(true);
        ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        form1().MessageRowDelete(QStringLiteral("5"));
        EXPECT_EQ(lastDialogText(), QStringLiteral("Стереть сообщение № 5 ?"));
        // The record leaves memory on both models; they differ in what happens on the scale.
        EXPECT_TRUE(program().context().Records.messages().empty());
        if (model == ScaleModel::CL5000) {
            sim->withState(
                [](auto&, scalesim::ScaleMemory& memory) { EXPECT_EQ(memory.messages.count(5), 0u); });
        } else {
            // The write frame, with every line blank; never the delete frame.
            EXPECT_EQ(framesWithOpcode(0x84), 1u);
            EXPECT_EQ(framesWithOpcode(0x8E), 0u);
        }
        // Ends this model's run so that the next turn can start the program with the other one,
        // with frame counts that begin anew.
        end();
    }
}

} // namespace
} // namespace vendrok::test
