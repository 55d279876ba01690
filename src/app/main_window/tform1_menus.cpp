/*
 * Builds the menu bar and decides when its items may act. buildMenus makes the menus and a few
 * MenuRule values, and addItem turns an entry into an action that tests BusyDepth, then the rule,
 * and then calls the handler. Items whose rule has a test are also kept in rules_, which
 * showMenuRules walks when a menu opens or closes to set their look. Many handlers hold references
 * to the program or its context, so both have to outlive the actions.
 */
#include "app/main_window/tform1.h"

#include "app/common/qt_text.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_editor/tf_chn_goods.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/main_window/help_pages.h"
#include "app/main_window/info_view.h"
#include "app/main_window/main_menu_commands.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/scale_settings/scale_window_commands.h"

#include "exchange/menu_commands/bulk_menu_commands.h"
#include "exchange/menu_commands/load_menu_commands.h"
#include "exchange/menu_commands/report_menu_commands.h"
#include "exchange/menu_commands/save_menu_commands.h"
#include "exchange/reports/goods_print_form.h"
#include "scale/context/program_identity.h"
#include "scale/context/scale_context.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vendrok::app {

// Menu items and actions run only while no command runs. Their shortcuts
// always reach them, also before their menu was ever opened: an item whose
// rule does not allow it at that moment either refuses with a message (the
// rule's refuse) or leaves the test to its handler. A menu shows its items
// enabled by the same rules while it is open.
QAction* TForm1::addItem(QMenu* menu, const MenuEntry& entry, std::function<void()> handler, MenuRule rule)
{
    auto* action = new QAction(entry.caption, this);
    action->setObjectName(QString::fromLatin1(entry.name));
    action->setShortcut(entry.shortcut);
    scale::ScaleContext& context = program_.context();
    // The rule's functions are copied into the lambda because the rule itself is moved into rules_
    // further down. The handler is needed only here and can be moved.
    connect(action, &QAction::triggered, this,
            [&context, handler = std::move(handler), allowed = rule.allowed, refuse = rule.refuse] {
                if (context.BusyDepth != 0)
                    return;
                // refuse is tested first, so a rule without one does not have its test called here
                // and goes straight to the handler. A rule with a refusal must also have a test,
                // as calling an empty std::function throws. With no goods in memory, Ctrl+Alt+G
                // ends in refuseNoGoods, while Ctrl+S, whose rule has no refusal, still reaches
                // saveGoodsToFile.
                if (refuse && !allowed())
                    refuse();
                else
                    handler();
            });
    // Without a menu the action is attached to the window itself, since a QAction's shortcut works
    // only once the action belongs to some widget.
    if (menu)
        menu->addAction(action);
    else
        addAction(action);
    busyActions_ << action;
    // Only rules with a test are kept, which lets showMenuRules call allowed without checking it.
    // The action has to be set before the move, or the stored rule would have none.
    if (rule.allowed) {
        rule.action = action;
        rules_.push_back(std::move(rule));
    }
    return action;
}

QAction* TForm1::addItem(QMenu* menu, const MenuEntry& entry, std::function<void()> handler)
{
    // An empty rule has neither test nor refusal: BusyDepth alone holds the item back, and
    // showMenuRules does not touch it.
    return addItem(menu, entry, std::move(handler), MenuRule{});
}

// Goes over the rules of all menus, whichever one opened. With no menu open the rules do not count
// and their items are enabled unless busyLook_ is set, because Qt ignores the shortcut of a
// disabled action and the refusal message would not come. With no goods in memory, N8 is grey
// while a menu is open and enabled again once it closes. While busyLook_ is set the tests are not
// called at all.
void TForm1::showMenuRules(bool menuOpen)
{
    for (const MenuRule& rule : rules_)
        rule.action->setEnabled(!busyLook_ && (!menuOpen || rule.allowed()));
}

void TForm1::buildMenus()
{
    namespace commands = main_menu_commands;
    namespace windows = scale_window_commands;
    // Lambdas that capture these two by reference stay valid after the method returns: they refer
    // to the objects behind the references, not to the local names.
    Program& program = program_;
    scale::ScaleContext& ctx = program_.context();
    const auto topMenu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        // The rules are evaluated anew at each opening, since what memory holds may have changed
        // after the last one. Hiding the menu enables the items again for their shortcuts.
        connect(menu, &QMenu::aboutToShow, this, [this] { showMenuRules(true); });
        connect(menu, &QMenu::aboutToHide, this, [this] { showMenuRules(false); });
        topMenus_ << menu;
        return menu;
    };
    const auto key = [](QKeyCombination combination) { return QKeySequence(combination); };

    // The rules: what the menus test, and how a shortcut that comes anyway is
    // refused. A model the menu shows an item disabled for is refused the same
    // way by the item's shortcut, before any window opens or question is
    // asked. A rule without its refusal only decides the item's look.
    const auto refuseModel = [&program] { commands::refuseNotImplemented(program); };
    const auto lp16Only = [&program] { return windows::lp16Only(program); };
    const MenuRule lp16OnlyRefused{lp16Only, refuseModel};
    const MenuRule notLp15{[&program] { return windows::notLp15(program); }, refuseModel};
    const MenuRule cl5000Only{[&program] { return commands::cl5000On(program); }, refuseModel};
    const MenuRule goodsHeld{[&program] { return commands::goodsHeld(program); },
                             [&program] { commands::refuseNoGoods(program); }};
    const MenuRule messagesHeld{[&program] { return commands::messagesHeld(program); },
                                [&program] { commands::refuseNoMessages(program); }};
    // The file writers refuse an empty set themselves.
    const MenuRule goodsHeldLook{goodsHeld.allowed, {}};
    const MenuRule messagesHeldLook{messagesHeld.allowed, {}};
    // One kind of record is enough: no goods and 3 messages leave the item enabled, as both kinds
    // go into one file.
    const MenuRule anyHeldLook{
        [&program] { return commands::goodsHeld(program) || commands::messagesHeld(program); }, {}};

    QMenu* file = topMenu("N123", QStringLiteral("&Файл"));
    addItem(file, {"N12", QStringLiteral("&Открыть файл "), key(Qt::CTRL | Qt::Key_O)},
            [&ctx] { exchange::openDataFile(ctx); });
    addItem(file, {"FM1", QStringLiteral("&Добавить из файла"), key(Qt::SHIFT | Qt::CTRL | Qt::Key_O)},
            [&ctx] { exchange::appendDataFile(ctx); });
    file->addSeparator();
    addItem(
        file, {"N22", QStringLiteral("Записать &Товар в файл"), key(Qt::CTRL | Qt::Key_S)},
        [&ctx] { exchange::saveGoodsToFile(ctx); }, goodsHeldLook);
    addItem(
        file, {"N23", QStringLiteral("Записать &Сообщения в файл"), key(Qt::SHIFT | Qt::CTRL | Qt::Key_S)},
        [&ctx] { exchange::saveMessagesToFile(ctx); }, messagesHeldLook);
    addItem(
        file, {"N222", QStringLiteral("Записать Товар &и Сообщения в один файл"), key(Qt::ALT | Qt::Key_S)},
        [&ctx] { exchange::saveGoodsAndMessagesToFile(ctx); }, anyHeldLook);
    addItem(file, {"N51", QStringLiteral("Записать параметры связи в файл"), {}},
            [&ctx] { exchange::saveLinkParamsIntoFile(ctx); });
    file->addSeparator();
    // Only asks for a close; closeEvent decides. In scales server mode, unless allowClose came
    // first, the window goes to the tray and the program runs on, while button 1 in that mode asks
    // the operator and then allows the close.
    addItem(file, {"N24", QStringLiteral("&Выход"), {}}, [this] { close(); });

    QMenu* tables = topMenu("N26", QStringLiteral("&Таблицы данных"));
    addItem(tables,
            {"N3", QStringLiteral("Редактирование т&оваров из памяти программы (весов)"),
             key(Qt::CTRL | Qt::Key_G)},
            [this, &program] { commands::N3Click(program, recordWindows_); });
    addItem(tables, {"N111", QStringLiteral("Таблица &товаров, с сообщениями"), {}},
            [this, &program] { commands::N111Click(program, recordWindows_); });
    addItem(tables,
            {"N5", QStringLiteral("Редактирование соо&бщений из памяти программы (весов)"),
             key(Qt::CTRL | Qt::Key_M)},
            [this, &program] { commands::N5Click(program, recordWindows_); });
    tables->addSeparator();
    addItem(tables,
            {"N29", QStringLiteral("&Карточка товара из памяти программы (весов)"), key(Qt::ALT | Qt::Key_G)},
            [this] { commands::N29Click(recordWindows_); });
    // The item's name and its handler's do not match: N30 runs N6Click. N36 and N37 further down
    // likewise run J1Click and E1Click.
    addItem(
        tables,
        {"N30", QStringLiteral("К&арточка сообщения из памяти программы (весов)"), key(Qt::ALT | Qt::Key_M)},
        [this] { commands::N6Click(recordWindows_); });
    tables->addSeparator();
    addItem(tables, {"N52", QStringLiteral("&Сменить режим записи в весы и память программы"), {}},
            [this] { Label3Click(label(3)); });

    QMenu* scales = topMenu("N25", QStringLiteral("&Весы"));
    addItem(scales,
            {"N14", QStringLiteral("Считать &товар из весов в память программы"),
             key(Qt::SHIFT | Qt::CTRL | Qt::Key_G)},
            [&program] { windows::N14Click(program); });
    // The rule is tested before forcedScaleRun is entered, so with no goods the refusal comes and
    // no run starts.
    addItem(
        scales,
        {"N8", QStringLiteral("Выгрузить то&вар из памяти программы в весы"),
         key(Qt::CTRL | Qt::ALT | Qt::Key_G)},
        [this, &ctx] { forcedScaleRun([&ctx] { exchange::uploadAllGoods(ctx); }); }, goodsHeld);
    scales->addSeparator();
    addItem(
        scales, {"N4", QStringLiteral("Считать &сообщения из весов"), key(Qt::SHIFT | Qt::CTRL | Qt::Key_M)},
        [&program] { windows::N4Click(program); }, notLp15);
    addItem(
        scales,
        {"N9", QStringLiteral("Выгрузить сооб&щения из памяти программы в весы"),
         key(Qt::CTRL | Qt::ALT | Qt::Key_M)},
        [this, &ctx] { forcedScaleRun([&ctx] { exchange::uploadAllMessages(ctx); }); }, messagesHeld);
    scales->addSeparator();
    // Without a rule the item is not greyed for an empty memory; that case is left to
    // uploadGoodsAndMessages.
    addItem(scales,
            {"N54", QStringLiteral("Выгрузить товар и сообщения из программы в весы"),
             key(Qt::CTRL | Qt::ALT | Qt::Key_A)},
            [this, &ctx] { forcedScaleRun([&ctx] { exchange::uploadGoodsAndMessages(ctx); }); });
    scales->addSeparator();
    addItem(
        scales, {"N32", QStringLiteral("&Горячие клавиши весов"), key(Qt::CTRL | Qt::Key_H)},
        [&program] { windows::U1Click(program); }, lp16OnlyRefused);

    QMenu* reports = topMenu("N38", QStringLiteral("&Отчеты"));
    addItem(reports, {"N39", QStringLiteral("&Текущее состояние весов"), {}}, [this] { N1Click(); });
    addItem(
        reports, {"N40", QStringLiteral("&Заводские установки весов"), {}},
        [&ctx] { exchange::reportFactorySettings(ctx); }, lp16OnlyRefused);
    addItem(
        reports, {"N210", QStringLiteral("&Чтение 2х строк рекламы"), {}},
        [&ctx] { exchange::reportAdLines(ctx); }, lp16OnlyRefused);
    // commandWriteMode is called when the item runs, not when the menu is built, so the report
    // gets the write mode in force at that moment. The same holds for the other items that pass
    // it.
    addItem(
        reports, {"N41", QStringLiteral("&Номера товаров на клавишах"), {}},
        [this, &ctx] { exchange::reportHotKeys(ctx, commandWriteMode()); }, lp16OnlyRefused);
    addItem(
        reports, {"N42", QStringLiteral("Н&астройки пользователя"), {}},
        [&ctx] { exchange::reportUserSettings(ctx); }, lp16OnlyRefused);
    addItem(
        reports, {"N43", QStringLiteral("&Итоги продаж, счетчики"), {}},
        [&ctx] { exchange::reportTotals(ctx); }, lp16OnlyRefused);
    reports->addSeparator();
    addItem(
        reports, {"N44", QStringLiteral("&Считать все данные"), {}},
        [this, &ctx] { exchange::reportAllData(ctx, commandWriteMode()); }, lp16OnlyRefused);
    reports->addSeparator();
    // The printable lists are made from the goods in memory; with none they
    // do nothing at all, not even look for their template.
    addItem(reports, {"N20", QStringLiteral("С&писок товаров (из формы PechForm.html)"), {}},
            [this, &ctx] { exchange::printGoodsList(ctx, commandWriteMode(), false); });
    // The last argument is the only difference from N20's call: true for the list with messages,
    // false for the one without.
    addItem(reports,
            {"PechFormhtml1", QStringLiteral("Спис&ок товаров с сообщ-ми (из формы PechFormMess.html)"), {}},
            [this, &ctx] { exchange::printGoodsList(ctx, commandWriteMode(), true); });
    reports->addSeparator();
    // Ctrl+C clears the info window and does not copy. A second action with the same shortcut in
    // this window would make it ambiguous, and Qt then triggers neither.
    addItem(reports,
            {"N16", QStringLiteral("Очистить ин&формационное окно программы"), key(Qt::CTRL | Qt::Key_C)},
            [this] { N16Click(); });
    addItem(reports, {"N33", QStringLiteral("Предварительный просмотр печатати инф-го окна"), {}},
            [this] { N33Click(); });
    addItem(reports,
            {"N46", QStringLiteral("П&ечатать информационное окно программы"), key(Qt::ALT | Qt::Key_P)},
            [this] { N46Click(); });
    addItem(reports, {"N50", QStringLiteral("Показать информационное окно в IExplorer"), {}},
            [this] { N50Click(); });

    QMenu* settings = topMenu("N330", QStringLiteral("&Настройки "));
    addItem(
        settings, {"N34", QStringLiteral("&Параметры весов"), key(Qt::CTRL | Qt::Key_P)},
        [&program] { windows::N34Click(program); }, lp16OnlyRefused);
    addItem(
        settings, {"N36", QStringLiteral("&Обнулить суммарный итог"), {}},
        [&program] { windows::J1Click(program); }, lp16OnlyRefused);
    addItem(
        settings, {"N35", QStringLiteral("О&бнулить итоги продаж товаров"), {}},
        [&program] { windows::N35Click(program); }, lp16OnlyRefused);
    addItem(settings, {"N37", QStringLiteral("&Удалить несколько товаров"), {}},
            [&program] { windows::E1Click(program); });
    // This item and the next depend on cl5000On, while the model-bound items above them depend on
    // lp16Only, so an entry copied from a neighbour may bring the wrong test with it.
    addItem(
        settings, {"Del_All_Gds", QStringLiteral("Удалить весь товар"), {}},
        [this, &ctx] { exchange::deleteAllGoods(ctx, commandWriteMode()); }, cl5000Only);
    addItem(
        settings, {"Del_All_Mess", QStringLiteral("Удалить все сообщения"), {}},
        [this, &ctx] { exchange::deleteAllMessages(ctx, commandWriteMode()); }, cl5000Only);
    addItem(settings, {"PLU1", QStringLiteral("П&еренумеровать номера PLU"), {}},
            [this, &program] { commands::PLU1Click(program, recordWindows_); });
    settings->addSeparator();
    addItem(settings, {"N10", QStringLiteral("П&араметры программы"), key(Qt::SHIFT | Qt::CTRL | Qt::Key_P)},
            [this] { program_.F_ProgParam().exec(); });
    settings->addSeparator();
    addItem(settings,
            {"ibboDSManager1", QStringLiteral("&Запустить Tibbo DS Manager"), key(Qt::CTRL | Qt::Key_T)},
            [this] { ibboDSManager1Click(program_.dialog(), this); });

    QMenu* help = topMenu("N113", QStringLiteral("&Помощь"));
    // Help stays at hand while a command runs.
    auto* n47 = new QAction(QStringLiteral("&Помощь"), this);
    // Made by hand and not through addItem, so it has no BusyDepth test and is not in
    // busyActions_. The item below it does go through addItem and does nothing while a command
    // runs.
    n47->setObjectName(QStringLiteral("N47"));
    connect(n47, &QAction::triggered, this,
            [this] { OpenHelpPage(helpPagePath(program_.ProgramDir(), kHelpIndexPage)); });
    help->addAction(n47);
    addItem(help, {"NN2", QStringLiteral("&О программе"), {}}, [this] { NN2Click(); });
}

} // namespace vendrok::app
