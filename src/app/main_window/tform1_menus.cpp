#include "app/main_window/tform1.h"

#include "app/common/qt_text.h"
#include "app/dialog/program_dialog.h"
#include "app/goods_editor/tf_chn_goods.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_menu_commands.h"
#include "app/goods_list/table_windows.h"
#include "app/main_window/help_pages.h"
#include "app/main_window/info_view.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"
#include "app/scale_settings/scale_window_commands.h"
#include "app/services/window_services.h"

#include "exchange/menu_commands/load_menu_commands.h"
#include "exchange/menu_commands/save_menu_commands.h"
#include "scale/context/program_identity.h"
#include "scale/context/scale_context.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QUrlQuery>

namespace vendrok::app {

struct TForm1::MenuEntry {
    const char* name;
    QString caption;
    QKeySequence shortcut;
};

// Menu items and actions run only while no command runs, and only when what
// memory and the scale model allow at that moment lets them: a shortcut may
// come before its menu was ever opened, or through the event pump of a
// running command. A menu shows its items enabled by the same rules while it
// is open.
QAction* TForm1::addItem(QMenu* menu, const MenuEntry& entry, std::function<void()> handler,
                         std::function<bool()> allowed)
{
    auto* action = new QAction(entry.caption, this);
    action->setObjectName(QString::fromLatin1(entry.name));
    action->setShortcut(entry.shortcut);
    scale::ScaleContext& context = program_.context();
    connect(action, &QAction::triggered, this, [&context, handler = std::move(handler), allowed] {
        if (context.BusyDepth == 0 && (!allowed || allowed()))
            handler();
    });
    if (menu)
        menu->addAction(action);
    else
        addAction(action);
    busyActions_ << action;
    if (allowed)
        rules_.push_back({action, std::move(allowed)});
    return action;
}

void TForm1::showMenuRules(bool menuOpen)
{
    for (const auto& [action, allowed] : rules_)
        action->setEnabled(!busyLook_ && (!menuOpen || allowed()));
}

void TForm1::buildMenus()
{
    const scale::ScaleContext& context = program_.context();
    const auto topMenu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        connect(menu, &QMenu::aboutToShow, this, [this] { showMenuRules(true); });
        connect(menu, &QMenu::aboutToHide, this, [this] { showMenuRules(false); });
        topMenus_ << menu;
        return menu;
    };
    const auto goodsHeld = [&context] { return context.GoodsSet.size() > 0; };
    const auto messagesHeld = [&context] { return context.MessageSet.size() > 0; };
    scale::ScaleContext& ctx = program_.context();

    QMenu* file = topMenu("N123", QStringLiteral("&Файл"));
    addItem(file, {"N12", QStringLiteral("&Открыть файл "), QKeySequence(Qt::CTRL | Qt::Key_O)},
            [&ctx] { exchange::openDataFile(ctx); });
    addItem(file,
            {"FM1", QStringLiteral("&Добавить из файла"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_O)},
            [&ctx] { exchange::appendDataFile(ctx); });
    file->addSeparator();
    addItem(
        file, {"N22", QStringLiteral("Записать &Товар в файл"), QKeySequence(Qt::CTRL | Qt::Key_S)},
        [&ctx] { exchange::saveGoodsToFile(ctx); }, goodsHeld);
    addItem(
        file,
        {"N23", QStringLiteral("Записать &Сообщения в файл"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S)},
        [&ctx] { exchange::saveMessagesToFile(ctx); }, messagesHeld);
    addItem(
        file,
        {"N222", QStringLiteral("Записать Товар &и Сообщения в один файл"),
         QKeySequence(Qt::ALT | Qt::Key_S)},
        [&ctx] { exchange::saveGoodsAndMessagesToFile(ctx); },
        [goodsHeld, messagesHeld] { return goodsHeld() || messagesHeld(); });
    addItem(file, {"N51", QStringLiteral("Записать параметры связи в файл"), {}},
            [&ctx] { exchange::saveLinkParamsIntoFile(ctx); });
    file->addSeparator();
    addItem(file, {"N24", QStringLiteral("&Выход"), {}}, [this] { close(); });

    QMenu* tables = topMenu("N26", QStringLiteral("&Таблицы данных"));
    // The goods and messages table windows (made after this window).
    const auto withLists = [this](void (*command)(GoodsLists&)) {
        return [this, command] {
            if (TableWindows* tableWindows = program_.tables())
                command(tableWindows->lists());
        };
    };
    addItem(tables,
            {"N3", QStringLiteral("Редактирование т&оваров из памяти программы (весов)"),
             QKeySequence(Qt::CTRL | Qt::Key_G)},
            withLists(&N3Click));
    addItem(tables, {"N111", QStringLiteral("Таблица &товаров, с сообщениями"), {}}, withLists(&N111Click));
    addItem(tables,
            {"N5", QStringLiteral("Редактирование соо&бщений из памяти программы (весов)"),
             QKeySequence(Qt::CTRL | Qt::Key_M)},
            withLists(&N5Click));
    addItem(tables,
            {"N29", QStringLiteral("&Карточка товара из памяти программы (весов)"),
             QKeySequence(Qt::ALT | Qt::Key_G)},
            [this] { program_.F_ChnGoods().openOn(0); });
    addItem(tables,
            {"N30", QStringLiteral("К&арточка сообщения из памяти программы (весов)"),
             QKeySequence(Qt::ALT | Qt::Key_M)},
            [this] { program_.F_ChnMessage().openOn(0); });
    tables->addSeparator();
    addItem(tables, {"N52", QStringLiteral("&Сменить режим записи в весы и память программы"), {}},
            [this] { Label3Click(label(3)); });

    // The range, hot-key, settings and deletion windows. Items whose handler
    // refuses a model itself run from their shortcut whatever the model; the
    // menu still shows them enabled only for the models that have them.
    namespace windows = scale_window_commands;
    Program& program = program_;
    const auto ruledOnly = [this](QAction* action, std::function<bool()> allowed) {
        rules_.push_back({action, std::move(allowed)});
    };
    const auto lp16Only = [&program] { return windows::lp16Only(program); };
    QMenu* scales = topMenu("N25", QStringLiteral("&Весы"));
    addItem(scales,
            {"N14", QStringLiteral("Считать &товар из весов в память программы"),
             QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_G)},
            [&program] { windows::N14Click(program); });
    addItem(
        scales,
        {"N4", QStringLiteral("Считать &сообщения из весов"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_M)},
        [&program] { windows::N4Click(program); }, [&program] { return windows::notLp15(program); });
    ruledOnly(addItem(scales,
                      {"N32", QStringLiteral("&Горячие клавиши весов"), QKeySequence(Qt::CTRL | Qt::Key_H)},
                      [&program] { windows::U1Click(program); }),
              lp16Only);

    QMenu* reports = topMenu("N38", QStringLiteral("&Отчеты"));
    addItem(reports, {"N39", QStringLiteral("&Текущее состояние весов"), {}}, [this] { N1Click(); });
    reports->addSeparator();
    addItem(reports,
            {"N16", QStringLiteral("Очистить ин&формационное окно программы"),
             QKeySequence(Qt::CTRL | Qt::Key_C)},
            [this] { N16Click(); });
    addItem(reports, {"N33", QStringLiteral("Предварительный просмотр печатати инф-го окна"), {}},
            [this] { N33Click(); });
    addItem(
        reports,
        {"N46", QStringLiteral("П&ечатать информационное окно программы"), QKeySequence(Qt::ALT | Qt::Key_P)},
        [this] { N46Click(); });
    addItem(reports, {"N50", QStringLiteral("Показать информационное окно в IExplorer"), {}},
            [this] { N50Click(); });

    QMenu* settings = topMenu("N330", QStringLiteral("&Настройки "));
    ruledOnly(addItem(settings,
                      {"N34", QStringLiteral("&Параметры весов"), QKeySequence(Qt::CTRL | Qt::Key_P)},
                      [&program] { windows::N34Click(program); }),
              lp16Only);
    ruledOnly(addItem(settings, {"N36", QStringLiteral("&Обнулить суммарный итог"), {}},
                      [&program] { windows::J1Click(program); }),
              lp16Only);
    ruledOnly(addItem(settings, {"N35", QStringLiteral("О&бнулить итоги продаж товаров"), {}},
                      [&program] { windows::N35Click(program); }),
              lp16Only);
    addItem(settings, {"N37", QStringLiteral("&Удалить несколько товаров"), {}},
            [&program] { windows::E1Click(program); });
    settings->addSeparator();
    addItem(settings,
            {"N10", QStringLiteral("П&араметры программы"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P)},
            [this] { program_.F_ProgParam().exec(); });
    settings->addSeparator();
    addItem(
        settings,
        {"ibboDSManager1", QStringLiteral("&Запустить Tibbo DS Manager"), QKeySequence(Qt::CTRL | Qt::Key_T)},
        [this] { ibboDSManager1Click(program_.dialog(), this); });

    QMenu* help = topMenu("N113", QStringLiteral("&Помощь"));
    // Help stays at hand while a command runs.
    auto* n47 = new QAction(QStringLiteral("&Помощь"), this);
    n47->setObjectName(QStringLiteral("N47"));
    connect(n47, &QAction::triggered, this,
            [this] { OpenHelpPage(helpPagePath(program_.ProgramDir(), kHelpIndexPage)); });
    help->addAction(n47);
    addItem(help, {"NN2", QStringLiteral("&О программе"), {}}, [this] { NN2Click(); });
}

void TForm1::buildActions()
{
    const auto action = [this](const char* name, QKeySequence key, std::function<void()> handler) {
        return addItem(nullptr, {name, QString(), key}, std::move(handler));
    };
    action("Action1", QKeySequence(Qt::ALT | Qt::Key_C), [this] { Button3Click(); });
    action("Action2", QKeySequence(Qt::ALT | Qt::Key_H), [this] { program_.context().Link.CloseLink(); });
    action("Action3", QKeySequence(Qt::Key_F5), [this] { N1Click(); });
    action("Action4", QKeySequence(Qt::Key_F8), [this] { program_.context().Link.CloseLink(); });
    action("Action5", QKeySequence(Qt::Key_F4), [this] {
        comboBox1_->setFocus();
        comboBox1_->showPopup();
    });
    action("Action6", QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Label3Click(label(3)); });

    auto* action7 = new QAction(this);
    action7->setObjectName(QStringLiteral("Action7"));
    action7->setShortcut(QKeySequence(Qt::Key_F1));
    connect(action7, &QAction::triggered, this, [this] { Action7Execute(); });
    addAction(action7);
}

void TForm1::buildScaleListMenu()
{
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    popupMenu1_->addAction(QStringLiteral("изменить параметры связи весов"), this, [this] { Button6Click(); })
        ->setObjectName(QStringLiteral("PopupEditScale"));
    popupMenu1_
        ->addAction(QStringLiteral("ввод новых весов"), this,
                    [this] {
                        const int before = comboBox1_->count();
                        Button3Click();
                        if (comboBox1_->count() >= before)
                            Button6Click();
                    })
        ->setObjectName(QStringLiteral("PopupNewScale"));
    popupMenu1_->addAction(QStringLiteral("удаление текущих"), this, [this] { deleteSelectedScale(); })
        ->setObjectName(QStringLiteral("PopupDeleteScale"));
    popupMenu1_
        ->addAction(QStringLiteral("сгенерировать параметры связи"), this,
                    [this] { exchange::logLinkParams(program_.context()); })
        ->setObjectName(QStringLiteral("N11"));
    connect(button(7), &QPushButton::clicked, this,
            [this] { popupMenu1_->popup(button(7)->mapToGlobal(QPoint(3, button(7)->height()))); });
    comboBox1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(comboBox1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu1_->popup(comboBox1_->mapToGlobal(at)); });
}

void TForm1::Action7Execute()
{
    const bool onScaleLine = ScaleListFocused || button(2)->hasFocus();
    OpenHelpPage(helpPagePath(program_.ProgramDir(), onScaleLine ? kHelpConnectionPage : kHelpIndexPage));
}

void TForm1::NN2Click()
{
    program_.dialog().ShowDialog(QStringLiteral("О программе"),
                                 label(5)->text() + QStringLiteral("\r\r") + label(6)->text(),
                                 scale::DialogIcon::Information, scale::DialogButtons::Ok, true, this);
}

void TForm1::Label5Click()
{
    QUrl mail(QStringLiteral("mailto:"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), qtText(scale::kSupportMailSubject));
    mail.setQuery(query);
    QDesktopServices::openUrl(mail);
}

void TForm1::N33Click()
{
    if (program_.services().options().CB_TXT_Log)
        return;
    infoView_->refreshNow();
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { infoView_->WebBrowser1()->print(target); });
    preview.exec();
}

void TForm1::N46Click()
{
    if (program_.services().options().CB_TXT_Log)
        return;
    infoView_->refreshNow();
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        infoView_->WebBrowser1()->print(&printer);
}

void TForm1::N50Click()
{
    openWithDesktop(program_.context().Log.LogFilePath());
}

} // namespace vendrok::app
