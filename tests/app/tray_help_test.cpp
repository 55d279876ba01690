#include "app_fixture.h"

#include "app/main_window/ex_tray_icon_port.h"
#include "app/main_window/info_view.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/options/tf_prog_param.h"
#include "app/services/window_services.h"

#include "platform/atomic_file.h"
#include "platform/ui/application_help.h"
#include "scale/commands/bulk_transfer_guard.h"
#include "scale/context/busy_state.h"
#include "scale/context/scale_context.h"
#include "support_qt/expect_soon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <vector>

namespace {

using namespace vendrok;
using test::AppFixture;

// Takes the URLs the program asks the desktop to open.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    OpenedUrls()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open");
    }
    ~OpenedUrls() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

class TrayAndHelp : public AppFixture {
protected:
    void trigger(const char* action) { find<QAction>(form1(), action)->trigger(); }
};

TEST_F(TrayAndHelp, HidingAndShowingHappenOnceEach)
{
    start(true);
    app::TrayControl& control = form1().tray();
    control.RestoreFromTray();
    EXPECT_TRUE(form1().isVisible());
    control.HideToTray();
    control.HideToTray();
    EXPECT_FALSE(form1().isVisible());
    EXPECT_TRUE(tray().active());
    // A dialog brings the program back first.
    program().services().ShowDialog("внимание", "текст", scale::DialogIcon::Warning, scale::DialogButtons::Ok,
                                    true, scale::AppWindow::Main);
    EXPECT_FALSE(control.TrayHidden());
    EXPECT_TRUE(form1().isVisible());
    EXPECT_FALSE(tray().active());

    // The busy state keeps its icon up across a hide and a restore.
    control.showIcon();
    control.HideToTray();
    control.RestoreFromTray();
    EXPECT_TRUE(tray().active());
    // The stop item works only while a command runs, and raises the stop request.
    EXPECT_FALSE(control.N2()->isEnabled());
    scale::BeginCommand(program().context());
    control.N2()->trigger();
    EXPECT_EQ(program().context().AbortFlag, 1);
    scale::EndCommand(program().context());
}

// The icon's double click, its menu and "Прятать" hide the program and bring
// it back; in scale-server mode the minimise button hides it too, elsewhere
// the window minimises as usual.
TEST_F(TrayAndHelp, TheIconItsMenuTheHideButtonAndTheMinimiseButton)
{
    holdTimers();
    start(true);
    app::TrayControl& control = form1().tray();
    const auto hidden = [&] { return control.TrayHidden() && !form1().isVisible(); };
    const auto shown = [&] { return !control.TrayHidden() && form1().isVisible(); };
    tray().onDoubleClick();
    EXPECT_TRUE(hidden());
    tray().onDoubleClick();
    EXPECT_TRUE(shown());
    find<QAction>(*control.PopupMenu2(), "N48")->trigger();
    EXPECT_TRUE(hidden());
    find<QAction>(*control.PopupMenu2(), "N49")->trigger();
    EXPECT_TRUE(shown());

    // The minimise button, as the desktop reports it.
    const auto minimiseButton = [this] { form1().windowHandle()->setWindowState(Qt::WindowMinimized); };
    minimiseButton();
    ASSERT_SOON(form1().isMinimized());
    EXPECT_TRUE(shown());
    form1().windowHandle()->setWindowState(Qt::WindowNoState);
    ASSERT_SOON(!form1().isMinimized());

    find<QCheckBox>(fProgParam(), "CB_ScalesServer")->setChecked(true);
    fProgParam().CB_EnbDsbScalesServer();
    ASSERT_TRUE(form1().button(8)->isVisible());
    EXPECT_EQ(form1().button(8)->text(), QStringLiteral("Прятать"));
    QTest::mouseClick(form1().button(8), Qt::LeftButton);
    EXPECT_TRUE(hidden());
    control.RestoreFromTray();
    ASSERT_TRUE(shown());
    minimiseButton();
    EXPECT_SOON(hidden());
}

// Print and print preview of the info window are the browser view's: with
// the plain-text view they show nothing.
TEST_F(TrayAndHelp, PrintAndPreviewOfTheInfoWindowNeedTheBrowserView)
{
    start();
    closeModalWindowsThatShow();
    trigger("N33");
    trigger("N46");
    EXPECT_EQ(shownModalWindows.size(), 2u);

    activate(fProgParam());
    find<QCheckBox>(fProgParam(), "CB_TXT_Log")->setChecked(true);
    fProgParam().close();
    shownModalWindows.clear();
    trigger("N33");
    trigger("N46");
    EXPECT_TRUE(shownModalWindows.empty());
}

// The desktop's icon is down until something puts it up.
TEST(TrayIcon, TheDesktopIconStartsDown)
{
    app::ExTrayIconPort icon;
    EXPECT_FALSE(icon.active());
    icon.setHint(QStringLiteral("CAS LP v.1.6 (II)"));
    EXPECT_EQ(icon.hint(), QStringLiteral("CAS LP v.1.6 (II)"));
}

TEST_F(TrayAndHelp, F1OpensThePageOfWhereTheFocusIs)
{
    OpenedUrls opened;
    start();
    activate(form1());
    form1().ComboBox1()->setFocus();
    QTest::keyClick(form1().ComboBox1(), Qt::Key_F1);
    form1().button(1)->setFocus();
    QTest::keyClick(form1().button(1), Qt::Key_F1);
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_TRUE(opened.urls[0].toLocalFile().endsWith(QStringLiteral("/Docs/part1.htm")));
    EXPECT_TRUE(opened.urls[1].toLocalFile().endsWith(QStringLiteral("/Docs/index.htm")));
    EXPECT_EQ(opened.urls[1].fragment(), QStringLiteral("title"));

    // The version line starts a message to the support.
    QTest::mouseClick(form1().label(5), Qt::LeftButton);
    ASSERT_EQ(opened.urls.size(), 3);
    EXPECT_EQ(opened.urls[2].scheme(), QStringLiteral("mailto"));
}

// A control that asks for help by a help context (the folder browser's Help
// button) gets the program's help pages.
TEST_F(TrayAndHelp, AHelpContextOpensTheHelpPages)
{
    OpenedUrls opened;
    start();
    EXPECT_TRUE(ui::ApplicationHelp::HelpContext(42));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_TRUE(opened.urls[0].toLocalFile().endsWith(QStringLiteral("/Docs/index.htm")));
    EXPECT_EQ(opened.urls[0].fragment(), QStringLiteral("title"));
}

TEST_F(TrayAndHelp, AboutAndTheControlPanelPrograms)
{
    start();
    trigger("NN2");
    trigger("ibboDSManager1");
    const auto& shown = app::ProgramDialog::answeredRequests();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("О программе"));
    EXPECT_EQ(shown[0].text, form1().label(5)->text() + QStringLiteral("\r\r") + form1().label(6)->text());
    EXPECT_EQ(shown[0].icon, scale::DialogIcon::Information);
    EXPECT_EQ(shown[1].text, QStringLiteral("Tibbo Technology Inc не установлена на этом компьютере."));
}

TEST_F(TrayAndHelp, TheInfoWindowShowsTheLogAndIsCleared)
{
    start();
    scale::ScaleContext& context = program().context();
    QTextBrowser* browser = form1().infoView().WebBrowser1();
    context.Log.LogLine(2, "команда \"проверка\"");
    EXPECT_SOON(browser->toPlainText().contains(QStringLiteral("команда \"проверка\"")));
    EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("&nbsp")));
    trigger("N16");
    EXPECT_FALSE(exists("CAS_Log.html"));
    EXPECT_TRUE(exists("CAS_Res.html"));
    EXPECT_SOON(!browser->toPlainText().contains(QStringLiteral("проверка")));

    // The text log: the same lines without their markup, in the memo.
    activate(fProgParam());
    find<QCheckBox>(fProgParam(), "CB_TXT_Log")->setChecked(true);
    fProgParam().close();
    EXPECT_TRUE(form1().infoView().Memo1()->isVisible());
    context.Log.LogLine(1, "Ошибка! Весы не отвечают.");
    QPlainTextEdit* memo = form1().infoView().Memo1();
    EXPECT_SOON(memo->toPlainText().contains(QStringLiteral("Ошибка! Весы не отвечают.")));
    EXPECT_FALSE(memo->toPlainText().contains(QStringLiteral("<FONT")));
}

QString pageOf(const std::filesystem::path& file)
{
    return app::browserPage(platform::readFile(file.string()).value_or(std::string()));
}

// Lines appended to the shown log give the page a reading of the whole file
// gives; a burst of them is added once without laying out the shown lines
// again, and not while the window is hidden.
TEST_F(TrayAndHelp, TheInfoWindowFollowsTheLogLineByLine)
{
    start();
    scale::ScaleContext& context = program().context();
    QTextBrowser* browser = form1().infoView().WebBrowser1();
    context.Log.LogLine(2, "начало");
    for (int i = 0; i < 20; ++i)
        context.Log.LogLine(0, "строка " + std::to_string(i));
    ASSERT_SOON(browser->toPlainText().contains(QStringLiteral("строка 19")));

    // Each change of the page: how much of it was replaced.
    std::vector<int> removed;
    QObject::connect(browser->document(), &QTextDocument::contentsChange,
                     [&](int, int charsRemoved, int) { removed.push_back(charsRemoved); });
    const char* texts[] = {"обычная", "ошибка", "команда", "успех", "заметка", "  "};
    for (int level = 0; level < 6; ++level)
        context.Log.LogLine(level % 5, texts[level]);
    context.Log.LogLine(0, "<FONT COLOR=Red>своя разметка</FONT> и <B>жирный</B>");
    ASSERT_SOON(browser->toPlainText().contains(QStringLiteral("жирный")));
    EXPECT_EQ(removed, std::vector<int>{0});

    QTextBrowser whole;
    whole.setHtml(pageOf(context.Log.LogFilePath()));
    EXPECT_EQ(browser->toHtml(), whole.toHtml());
    EXPECT_EQ(browser->verticalScrollBar()->value(), browser->verticalScrollBar()->maximum());

    // Hidden, the window waits; shown again, it catches up at once.
    QTimer* refresh = form1().infoView().findChild<QTimer*>(QStringLiteral("refreshTimer"));
    ASSERT_NE(refresh, nullptr);
    form1().hide();
    QSignalSpy hiddenTicks(refresh, &QTimer::timeout);
    context.Log.LogLine(3, "пока скрыто");
    EXPECT_SOON(hiddenTicks.count() >= 1);
    EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("пока скрыто")));
    form1().show();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("пока скрыто")));

    // A bulk transfer's lines go to the progress label: a refresh asked for
    // before it waits for its end, and then the window catches up.
    context.Log.LogLine(3, "перед загрузкой");
    {
        scale::BulkTransferGuard bulk(context);
        QSignalSpy heldTicks(refresh, &QTimer::timeout);
        context.Log.LogLine(0, "во время загрузки");
        EXPECT_SOON(heldTicks.count() >= 1);
        EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("перед загрузкой")));
    }
    ASSERT_SOON(browser->toPlainText().contains(QStringLiteral("во время загрузки")));

    // A cleared log is read whole again.
    trigger("N16");
    context.Log.LogLine(2, "после очистки");
    ASSERT_SOON(browser->toPlainText().contains(QStringLiteral("после очистки")));
    EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("начало")));
    whole.setHtml(pageOf(context.Log.LogFilePath()));
    EXPECT_EQ(browser->toHtml(), whole.toHtml());
}

} // namespace

#include "tray_help_test.moc"
