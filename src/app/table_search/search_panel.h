#pragma once

#include "app/table_search/context_search.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace vendrok::ui {
class Timer;
}

namespace vendrok::app {

class TableSearchHost;

// The search line of the table window: the search box with its history
// list behind it, the label naming the searched column (blinking with a
// warning while the search is restricted to what was found), the debounce
// timer, and what a key typed elsewhere in the window does to the box
// (the window shows every key typed in it to typedElsewhere first).
class SearchPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDebounceMs = 250;
    static constexpr int kBlinkMs = 2100;

    SearchPanel(TableSearchHost& host, QWidget* parent = nullptr);
    ~SearchPanel() override;

    ContextSearch& search() { return search_; }
    QLineEdit* searchBox() const { return edit_; }

    // A key pressed in another control of the window, or in the history
    // list: a search character replaces the search text, Backspace takes its
    // last character; either way the box takes the focus with the caret at
    // its end (an open history list closes). True when the key was taken.
    bool typedElsewhere(const class QKeyEvent& key);

    // F10: search within the records found.
    void restrictToFound();
    // F8: clear the search line and show every record.
    void showAll();
    // F11: search the grid's current column.
    void searchCurrentColumn();
    // The column menu (also the column menus of the grid's titles).
    void setSearchColumn(int index);
    // A menu of the visible columns; the searched one is checked.
    QMenu* makeSearchColumnMenu(QWidget* parent);

    // The menu's "выделить все": the whole search text selected.
    void selectAllSearchText();

    // At show: no restriction, no searched column, the history from the
    // settings file.
    void resetForShow();
    // Empties the box and the search (at close).
    void clearSearch();

    // The debounce timer's tick: one search step.
    void runSearchStep();
    // The search runs again on the present text once the debounce runs out.
    void searchAgainSoon();
    // A step still waiting for the debounce runs now (a record is picked
    // before the search caught up with the typing).
    void flushPendingSearch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editKey(const class QKeyEvent& key);
    // The search box takes the text, the focus and the caret at its end.
    void editWith(const QString& text);
    void refreshHistory();
    void refreshLabel();
    void blink();

    TableSearchHost& host_;
    ContextSearch search_;
    QLineEdit* edit_;
    QComboBox* history_;
    QLabel* label4_;
    QLabel* label5_;
    std::unique_ptr<ui::Timer> filterTimer_;
    std::unique_ptr<ui::Timer> frozenTimer_;
    bool settingText_ = false;
};

} // namespace vendrok::app
