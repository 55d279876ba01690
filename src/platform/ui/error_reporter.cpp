#include "platform/ui/error_reporter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace vendrok::ui {

namespace {

ErrorReporter::Sink& sink()
{
    static ErrorReporter::Sink s;
    return s;
}

// Messages whose box is open or about to open.
QSet<QString>& onScreen()
{
    static QSet<QString> messages;
    return messages;
}

void showBox(const QString& message)
{
    QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox::critical(owner, QApplication::applicationDisplayName(), message);
    onScreen().remove(message);
}

} // namespace

void ErrorReporter::report(const QString& message)
{
    if (sink()) {
        sink()(message);
        return;
    }
    if (onScreen().contains(message))
        return;
    onScreen().insert(message);
    // Shown after the handler that failed has returned, as an exception that
    // left it would have been.
    QTimer::singleShot(0, qApp, [message] { showBox(message); });
}

void ErrorReporter::report(const std::exception& error)
{
    report(QString::fromUtf8(error.what()));
}

void ErrorReporter::reportCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        report(e);
    } catch (...) {
        report(QStringLiteral("Unknown error"));
    }
}

ErrorReporter::Sink ErrorReporter::setSink(Sink s)
{
    std::swap(sink(), s);
    return s;
}

} // namespace vendrok::ui
