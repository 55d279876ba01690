#include "app_fixture.h"

#include "app/main_window/ex_tray_icon_port.h"
#include "app/main_window/info_view.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_control.h"
#include "app/options/tf_prog_param.h"
#include "app/services/window_services.h"

#include "scale/busy_state.h"
#include "scale/scale_context.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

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
    context.Log.LogLine(2, "команда \"проверка\"");
    const QString shown = form1().infoView().WebBrowser1()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("команда \"проверка\"")));
    EXPECT_FALSE(shown.contains(QStringLiteral("&nbsp")));
    trigger("N16");
    EXPECT_FALSE(exists("CAS_Log.html"));
    EXPECT_TRUE(exists("CAS_Res.html"));
    EXPECT_FALSE(form1().infoView().WebBrowser1()->toPlainText().contains(QStringLiteral("проверка")));

    // The text log: the same lines without their markup, in the memo.
    activate(fProgParam());
    find<QCheckBox>(fProgParam(), "CB_TXT_Log")->setChecked(true);
    fProgParam().close();
    EXPECT_TRUE(form1().infoView().Memo1()->isVisible());
    context.Log.LogLine(1, "Ошибка! Весы не отвечают.");
    const QString memo = form1().infoView().Memo1()->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("Ошибка! Весы не отвечают.")));
    EXPECT_FALSE(memo.contains(QStringLiteral("<FONT")));
}

} // namespace

#include "tray_help_test.moc"
