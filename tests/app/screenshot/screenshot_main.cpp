// Shows the program's windows on whatever display there is (Xvfb in
// `make screenshot`) in a fresh program folder and saves each as a PNG, for
// a person to look at: texts fit, nothing overlaps.
#include "app/connection/tf_param.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_icon_port.h"
#include "app/options/tf_prog_param.h"
#include "app/program/program.h"

#include "app/services/window_services.h"

#include "platform/clock.h"
#include "scalesim/simulator.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

bool save(QWidget& window, const QString& path)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(300);
    const bool ok = window.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir home;
    vendrok::app::Program program({home.path().toStdString(), {}, nullptr},
                                  vendrok::platform::SystemClock::instance());
    program.start();
    bool ok = save(program.Form1(), out + QStringLiteral("/main-window.png"));
    ok = save(program.F_Param(), out + QStringLiteral("/connection-window.png")) && ok;
    program.F_Param().hide();
    ok = save(program.F_ProgParam(), out + QStringLiteral("/options-window.png")) && ok;
    program.F_ProgParam().hide();

    // After a connection test against the simulated scale: the log in the info window.
    vendrok::scalesim::Simulator sim(vendrok::scalesim::Generation::LP16);
    for (int port = 21001; port < 21100 && sim.tcpPort() == 0; ++port) {
        try {
            sim.listenTcp(port);
        } catch (const std::exception&) {
        }
    }
    auto params = program.services().connection();
    params.CAS_IP_or_COM = "127.0.0.1";
    params.CAS_Port = sim.tcpPort();
    program.services().setConnection(params);
    program.services().setConnectionLine(program.F_Param().GetDescCas().toStdString());
    program.Form1().N1Click();
    ok = save(program.Form1(), out + QStringLiteral("/main-window-after-test.png")) && ok;

    // The program-wide dialog: a question centred on the main window.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ok = dialog && save(*dialog, out + QStringLiteral("/dialog.png")) && ok;
        if (dialog)
            dialog->close();
    });
    program.services().ShowDialog("Внимание", "Удалить \"Весы №1\" ?", vendrok::scale::DialogIcon::Question,
                                  vendrok::scale::DialogButtons::YesNo, true,
                                  vendrok::scale::AppWindow::Main);
    return ok ? 0 : 1;
}
