#include "app/main_window/info_view.h"

#include "platform/atomic_file.h"
#include "platform/code_page.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vendrok::app {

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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->addWidget(browser_);
    layout->addWidget(memo_);
    chooseView(false);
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
    const auto bytes = platform::readFile(file.string());
    // The log and the reports are written in Windows-1251 whatever their
    // header says; the browser gets them decoded. The log writes its
    // non-breaking space without the closing semicolon, as lenient browsers
    // take it; this one wants it.
    QString html = bytes ? QString::fromStdString(platform::fromCp1251(*bytes)) : QString();
    static const QRegularExpression bareNbsp(QStringLiteral("&nbsp(?!;)"),
                                             QRegularExpression::CaseInsensitiveOption);
    html.replace(bareNbsp, QStringLiteral("&nbsp;"));
    browser_->setHtml(html);
    browser_->verticalScrollBar()->setValue(browser_->verticalScrollBar()->maximum());
}

void InfoView::showText(const QString& text)
{
    memo_->setPlainText(text);
    memo_->moveCursor(QTextCursor::End);
    memo_->ensureCursorVisible();
}

} // namespace vendrok::app
