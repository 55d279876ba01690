#pragma once

#include <QString>
#include <QWidget>

#include <filesystem>

class QPlainTextEdit;
class QTextBrowser;

namespace vendrok::app {

// The info window of the main window: the operation log or a report, shown as
// HTML (WebBrowser1) or, with the text-log option, as plain text in a
// read-only memo (Memo1). Only one of the two is visible and enabled.
class InfoView : public QWidget {
    Q_OBJECT

public:
    explicit InfoView(QWidget* parent = nullptr);

    void chooseView(bool plainText);

    // Shows a Windows-1251 HTML file, scrolled to its end; a missing file
    // shows an empty page.
    void showFile(const std::filesystem::path& file);
    // Shows text in the memo with the caret at its end.
    void showText(const QString& text);

    QTextBrowser* WebBrowser1() const { return browser_; }
    QPlainTextEdit* Memo1() const { return memo_; }

private:
    QTextBrowser* browser_;
    QPlainTextEdit* memo_;
};

} // namespace vendrok::app
