#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QTextBrowser;

namespace vendrok::app {

// The HTML the browser gets for a log or report file: they are written in
// Windows-1251 whatever their header says.
QString browserPage(std::string_view bytes);

// The info window of the main window: the operation log or a report, shown as
// HTML (WebBrowser1) or, with the text-log option, as plain text in a
// read-only memo (Memo1). Only one of the two is visible and enabled.
//
// A log line asks for the page again; laying out a log of thousands of lines
// each time would cost more than the exchange it records. So the requests are
// gathered and shown once at the next refresh tick, not while the window
// cannot be seen; a log that only grew gets just its new lines appended, and
// a long log is shown by its last lines only.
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
    // Shows what was asked for at once (before the page is printed).
    void refreshNow();
    // While `held` says so (a bulk transfer runs, its lines go to the
    // progress label), a refresh waits rather than reading a growing log.
    void holdRefreshWhile(std::function<bool()> held) { held_ = std::move(held); }

    QTextBrowser* WebBrowser1() const { return browser_; }
    QPlainTextEdit* Memo1() const { return memo_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool canBeSeen() const;
    void refreshWhenSeen();
    void loadFile(const std::filesystem::path& file);
    bool appendTo(const std::filesystem::path& file);
    void keepTail(std::string_view bytes);
    void dropOldestLines();

    QTextBrowser* browser_;
    QPlainTextEdit* memo_;
    QTimer refreshTimer_{this}; // a child, so tests find it by its name
    QWidget* watchedWindow_ = nullptr;
    std::function<bool()> held_;
    std::optional<std::filesystem::path> pendingFile_;
    std::optional<QString> pendingText_;
    // The file the browser shows (only its last part, when it is a long log):
    // where the part read ended, the page's opening its lines are read under
    // (empty when it is no log), and the last bytes read.
    std::filesystem::path shownFile_;
    std::uintmax_t shownEnd_ = 0;
    std::string shownHeader_;
    std::string shownTail_;
};

} // namespace vendrok::app
