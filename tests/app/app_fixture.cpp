/*
 * Runs the program inside a test and plays the person and the clock for it. start() builds the
 * program, and the accessors and tick() work on it until end() destroys it. Modal windows block
 * the code that opens them, so the helpers for them set up a polling timer first, which then acts
 * from within the modal loop. The free functions at the end close leftover windows and supply data
 * files.
 */
#include "app_fixture.h"

#include "app/connection/tf_param.h"
#include "app/main_window/tform1.h"
#include "app/options/tf_prog_param.h"

#include "exchange/data_writers/data_line_format.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/records/goods_record.h"
#include "support/paths.h"
#include "support_qt/expect_soon.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <sstream>

namespace vendrok::test {

AppFixture::AppFixture()
{
    app::ProgramDialog::setDefaultAnswer(app::ScopedDialogAnswers::kEscape);
}

// The program goes while the queued answers still exist, as its windows may do work when they are
// destroyed; the queue is cleared last so nothing reaches the next test.
AppFixture::~AppFixture()
{
    stopClosingModalWindows();
    end();
    app::ProgramDialog::clearNextAnswers();
}

void AppFixture::start(bool notificationArea, QStringList arguments)
{
    auto icon = std::make_unique<TestTrayIcon>(notificationArea);
    // The program takes ownership of the icon; this plain pointer holds only until end().
    tray_ = icon.get();
    program_ = std::make_unique<app::Program>(
        app::Program::Options{home.path(), std::move(arguments), std::move(icon)}, clock);
    // The intervals are set before program_->start(), so a timer started there already has the
    // long one.
    if (timersHeld_) {
        // A day: no test lasts that long.
        constexpr int kHeldIntervalMs = 24 * 60 * 60 * 1000;
        for (const auto which : {scale::MainTimer::CommandLineJob, scale::MainTimer::CloseCountdown,
                                 scale::MainTimer::ServerTick, scale::MainTimer::ServerStartStop,
                                 scale::MainTimer::LinkIdleClose})
            program_->Form1().timer(which)->setInterval(kHeldIntervalMs);
    }
    program_->start();
    // A failed ASSERT leaves only start(); the calling test goes on unless it checks for the
    // failure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program_->Form1()));
}

void AppFixture::startLoadJob(const std::filesystem::path& file, bool notificationArea)
{
    // Has to come before start(), which reads the flag. Nothing clears the flag, so a later
    // restart() holds the timers too.
    holdTimers();
    start(notificationArea,
          {QString::fromStdString(file.string()), QStringLiteral("1"), QStringLiteral("/L")});
}

bool AppFixture::tick(scale::MainTimer which)
{
    QTimer* timer = program_->Form1().timer(which);
    if (!timer->isActive())
        return false;
    // Restarted before the handlers run: a handler that stops the timer must have the last word.
    timer->start(); // the next interval counts from this tick, as after a real one
    // The signal is private to QTimer, so it is invoked by name. Directly connected handlers
    // finish before this returns, so a test can check a job's results right after tick().
    return QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

bool AppFixture::closeMain()
{
    return program_->Form1().close();
}

void AppFixture::end()
{
    program_.reset();
    tray_ = nullptr;
}

// The close may be refused; the program is destroyed all the same. The new one starts without
// arguments or notification area.
void AppFixture::restart()
{
    closeMain();
    end();
    start();
}

void AppFixture::activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    EXPECT_SOON(QApplication::activeWindow() == &window);
}

// Like the other accessors, needs a program: call it between start() and end().
app::TForm1& AppFixture::form1()
{
    return program_->Form1();
}

app::TF_Param& AppFixture::fParam()
{
    return program_->F_Param();
}

app::TF_ProgParam& AppFixture::fProgParam()
{
    return program_->F_ProgParam();
}

std::string AppFixture::fileBytes(const std::string& relative) const
{
    return platform::readFile((home.path() / relative).string()).value_or("<missing>");
}

void AppFixture::writeIni(const std::string& relative, const std::string& text) const
{
    std::string crlf;
    // Each line feed gains a carriage return, so "a\nb" becomes "a\r\nb"; the text must come with
    // bare line feeds.
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    std::filesystem::create_directories((home.path() / relative).parent_path());
    ASSERT_TRUE(platform::writeFileAtomically((home.path() / relative).string(), platform::toCp1251(crlf)));
}

bool AppFixture::exists(const std::string& relative) const
{
    return std::filesystem::exists(home.path() / relative);
}

void AppFixture::writeTcpScale(const std::string& name, int port) const
{
    writeIni(
        "CAS_NAME_" + name + ".ini",
        "[TF_Param]\nFormVersion=0\nCAS_IP_or_COM_Text=127.0.0.1\nCAS_Port_Value=" + std::to_string(port) +
            "\nCAS_Ethernet_Checked=True\nCAS_COM_Checked=False\nCAS_Rep_Value=0\n");
}

void AppFixture::whenModal(const char* className, std::function<void(QWidget&)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, className, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // inherits() also accepts classes derived from className. The pointer is kept until the
        // window shows, so pass a literal.
        if (!modal || !modal->inherits(className) || !modal->isVisible())
            return;
        // Stopped before act, which may run the event loop itself: another timeout would run act a
        // second time. The timer is in its own signal here, hence deleteLater().
        poll->stop();
        poll->deleteLater();
        // As for a person: the window is the active one before keys come.
        modal->activateWindow();
        EXPECT_SOON(QApplication::activeWindow() == modal);
        act(*modal);
        // A check that failed inside left the window waiting for keys that
        // will never come, and the caller in its modal loop: close it, and
        // any window above it, so the test ends with its failure.
        if (::testing::Test::HasFailure())
            closeModalWindows();
    });
    poll->start();
}

void AppFixture::closeModalWindowsThatShow()
{
    // Replaces any earlier closer. The list of shown windows is not emptied, so it keeps growing
    // over repeated calls.
    modalCloser_ = std::make_unique<QTimer>();
    modalCloser_->setInterval(5);
    QObject::connect(modalCloser_.get(), &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            shownModalWindows.push_back(QString::fromLatin1(modal->metaObject()->className()));
            modal->close();
        }
    });
    modalCloser_->start();
}

void AppFixture::stopClosingModalWindows()
{
    modalCloser_.reset();
}

void AppFixture::inModalFromMainKey(const char* className, Qt::Key key, Qt::KeyboardModifiers modifiers,
                                    const std::function<void(QWidget&)>& act)
{
    bool ran = false;
    // Set up before the key press, because keyClick() does not return while a modal loop it opened
    // is running. The window must open and close within that call, as ran is read straight after
    // it.
    whenModal(className, [&](QWidget& modal) {
        act(modal);
        if (modal.isVisible())
            modal.close();
        ran = true;
    });
    activate(form1());
    QTest::keyClick(&form1(), key, modifiers);
    EXPECT_TRUE(ran) << className << " never showed";
}

void closeModalWindows()
{
    // Each pass closes the front one; a window that refuses to close is hidden,
    // which ends its modal loop all the same. The bound only guards a window
    // that keeps opening another.
    for (int pass = 0; pass < 32; ++pass) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        // reject() is the way Escape takes out of a QDialog, so its exec() returns as cancelled.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (modal->isVisible())
            modal->hide();
    }
}

std::filesystem::path writeLoadJobFile(const std::filesystem::path& folder, const std::vector<int>& plus)
{
    std::string text;
    for (const int plu : plus) {
        scale::GoodsRecord goods;
        goods.PLU = plu;
        goods.Name = "Товар";
        // In hundredths: PLU 3 gets 300, which is 3.00.
        goods.Price = 100 * plu;
        text += exchange::goodsLine(goods, {}) + "\r\n";
    }
    text += "2;1;Акция;\r\n";
    const auto file = folder / "load.txt";
    // EXPECT, since ASSERT cannot be used in a function that returns a value; the path is returned
    // even when the write failed.
    EXPECT_TRUE(platform::writeFileAtomically(file.string(), platform::toCp1251(text)));
    return file;
}

std::string fixtureBytes(const std::string& name)
{
    return platform::readFile(dataPath("app/" + name).string()).value_or("<missing fixture>");
}

} // namespace vendrok::test
