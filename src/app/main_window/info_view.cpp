#include "app/main_window/info_view.h"

#include "app/main_window/appended_log_lines.h"

#include "scale/log/info_window.h"

#include "platform/code_page.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <utility>

namespace vendrok::app {

namespace {

// Often enough to follow an exchange, seldom enough that a burst of log lines
// is laid out once.
constexpr auto kRefreshTick = std::chrono::milliseconds(100);

constexpr std::string_view kLineOpening = "<DIV NOWRAP>";
constexpr std::string_view kLineEnd = "\r\n";
// The end of the shown bytes, compared with the file at the same place before
// lines are appended: a log cut or cleared meanwhile differs there.
constexpr std::size_t kTailCompared = 512;
// Lines appended past this many drop the oldest, a few hundred at a time.
constexpr int kMostShownLines = 2000;
constexpr int kLinesDroppedTogether = 500;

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
    if (!appendTo(file)) {
        auto part = scale::readShownPart(file).value_or(scale::ShownFilePart{});
        browser_->setHtml(browserPage(part.bytes));
        shownFile_ = file;
        shownEnd_ = part.fileSize;
        // Only a page of whole log lines gets lines appended later.
        const std::size_t firstLine = part.bytes.find(kLineOpening);
        shownHeader_.clear();
        shownTail_.clear();
        if (firstLine != std::string::npos && part.bytes.ends_with(kLineEnd)) {
            shownHeader_ = part.bytes.substr(0, firstLine);
            keepTail(part.bytes);
        }
    }
    browser_->verticalScrollBar()->setValue(browser_->verticalScrollBar()->maximum());
}

bool InfoView::appendTo(const std::filesystem::path& file)
{
    if (file != shownFile_ || shownHeader_.empty())
        return false;
    // The file as shown must still be there, with whole log lines after it.
    const auto since = scale::readFileFrom(file, shownEnd_ - shownTail_.size());
    if (!since || !since->starts_with(shownTail_))
        return false;
    const std::string_view lines = std::string_view(*since).substr(shownTail_.size());
    if (lines.size() >= scale::kShownLogBytes || !appendableLogLines(lines))
        return false;
    if (lines.empty())
        return true;
    // Each line is a block of its own, as on a page read whole.
    QTextCursor end(browser_->document());
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    end.insertBlock();
    end.insertFragment(QTextDocumentFragment::fromHtml(browserPage(shownHeader_) + browserPage(lines)));
    end.endEditBlock();
    dropOldestLines();
    shownEnd_ += lines.size();
    keepTail(*since);
    return true;
}

void InfoView::keepTail(std::string_view bytes)
{
    shownTail_ = bytes.substr(bytes.size() - std::min(bytes.size(), kTailCompared));
}

void InfoView::dropOldestLines()
{
    QTextDocument* document = browser_->document();
    if (document->blockCount() <= kMostShownLines)
        return;
    QTextCursor start(document);
    start.movePosition(QTextCursor::Start);
    start.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor,
                       document->blockCount() - kMostShownLines + kLinesDroppedTogether);
    start.removeSelectedText();
}

} // namespace vendrok::app
