#include "app/main_window/info_view.h"

#include "app/main_window/appended_log_lines.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace vendrok::app {

namespace {

// Often enough to follow an exchange, seldom enough that a burst of log lines
// is laid out once.
constexpr auto kRefreshTick = std::chrono::milliseconds(100);

} // namespace

QString browserPage(std::string_view bytes)
{
    // The log writes its non-breaking space without the closing semicolon, as
    // lenient browsers take it; this one wants it.
    QString html = QString::fromStdString(platform::fromCp1251(bytes));
    static const QRegularExpression bareNbsp(QStringLiteral("&nbsp(?!;)"),
                                             QRegularExpression::CaseInsensitiveOption);
    html.replace(bareNbsp, QStringLiteral("&nbsp;"));
    return html;
}

InfoView::InfoView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel2"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("WebBrowser1"));
    browser_->setOpenLinks(false);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setPlainText(QStringLiteral("..."));
    // Named as the menus name it, for screen readers.
    for (QWidget* view : {static_cast<QWidget*>(browser_), static_cast<QWidget*>(memo_)})
        view->setAccessibleName(QStringLiteral("Информационное окно программы"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->addWidget(browser_);
    layout->addWidget(memo_);
    chooseView(false);
    refreshTimer_.setObjectName(QStringLiteral("refreshTimer"));
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kRefreshTick);
    connect(&refreshTimer_, &QTimer::timeout, this, &InfoView::refreshWhenSeen);
}

void InfoView::chooseView(bool plainText)
{
    memo_->setVisible(plainText);
    memo_->setEnabled(plainText);
    browser_->setVisible(!plainText);
    browser_->setEnabled(!plainText);
}

void InfoView::showFile(const std::filesystem::path& file)
{
    pendingFile_ = file;
    if (!refreshTimer_.isActive())
        refreshTimer_.start();
}

void InfoView::showText(const QString& text)
{
    pendingText_ = text;
    if (!refreshTimer_.isActive())
        refreshTimer_.start();
}

void InfoView::refreshNow()
{
    refreshTimer_.stop();
    if (pendingFile_)
        loadFile(*std::exchange(pendingFile_, std::nullopt));
    if (pendingText_) {
        memo_->setPlainText(*std::exchange(pendingText_, std::nullopt));
        memo_->moveCursor(QTextCursor::End);
        memo_->ensureCursorVisible();
    }
}

bool InfoView::canBeSeen() const
{
    return isVisible() && !window()->isMinimized();
}

void InfoView::refreshWhenSeen()
{
    if (held_ && held_()) {
        refreshTimer_.start();
        return;
    }
    if (canBeSeen())
        refreshNow();
}

void InfoView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A minimized window is still visible; its restore shows what waited.
    if (watchedWindow_ != window()) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    refreshWhenSeen();
}

bool InfoView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange)
        refreshWhenSeen();
    return QWidget::eventFilter(watched, event);
}

void InfoView::loadFile(const std::filesystem::path& file)
{
    std::string bytes = platform::readFile(file.string()).value_or(std::string());
    const auto appended = file == shownFile_ ? appendedLogLines(shownBytes_, bytes) : std::nullopt;
    if (appended) {
        if (!appended->lines.empty()) {
            // Each line is a block of its own, as on a page read whole.
            QTextCursor end(browser_->document());
            end.movePosition(QTextCursor::End);
            end.beginEditBlock();
            end.insertBlock();
            end.insertFragment(QTextDocumentFragment::fromHtml(browserPage(appended->header) +
                                                               browserPage(appended->lines)));
            end.endEditBlock();
        }
    } else {
        browser_->setHtml(browserPage(bytes));
    }
    shownFile_ = file;
    shownBytes_ = std::move(bytes);
    browser_->verticalScrollBar()->setValue(browser_->verticalScrollBar()->maximum());
}

} // namespace vendrok::app
