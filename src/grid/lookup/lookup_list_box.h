#pragma once

#include "grid/lookup/lookup_control.h"

#include <memory>

class QScrollBar;

namespace vendrok::ui {
class Timer;
}

namespace vendrok::grid {

// The lookup as a list box: RowCount rows of the list's records (each shown
// by its list fields in columns), an optional title row and an optional
// special first row. Keys, clicks, dragging past the edges (which scrolls on
// a timer) and the scroll bar move the choice.
class TDBLookupListBoxEx : public TDBLookupControlEx {
    Q_OBJECT
public:
    static constexpr int kMaxRowCount = 100;

    explicit TDBLookupListBoxEx(QWidget* parent = nullptr);
    ~TDBLookupListBoxEx() override;

    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    bool ShowTitles() const { return showTitles_; }
    void SetShowTitles(bool value);
    bool BorderSingle() const { return borderSingle_; }
    void SetBorderSingle(bool value);
    // The chosen record's text (or the special row's), as editors show it.
    const QString& DisplayText() const { return displayText_; }
    // Works without taking the focus (a drop-down of an editor).
    void SetPopup(bool popup) { popup_ = popup; }
    bool Popup() const { return popup_; }
    int TitleHeight() const;
    int SpecialRowHeight() const;
    // The height that shows `rows` rows with the titles, special row and border.
    int HeightForRows(int rows) const;
    QScrollBar& VerticalBar() const { return *bar_; }

    // Chooses the row under a point (the special row, or a record).
    void SelectItemAt(int x, int y);

    std::function<void()> OnDoubleClick;

protected:
    int GetBorderSize() const override;
    void KeyValueChanged() override;
    void ListLinkDataChanged() override;
    void ListLinkActiveChanged() override;
    void SpecRowChanged() override;

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void applyHeight();
    void UpdateScrollBar();
    void scrollAction(int action);
    void SelectCurrent();
    void SelectSpecialRow();
    void TimerScroll();
    void StopTracking();
    int moveList(int distance);
    int clientWidth() const;

    int rowCount_ = 7;
    bool showTitles_ = false;
    bool borderSingle_ = true;
    bool rowMarked_ = false;
    bool popup_ = false;
    bool tracking_ = false;
    int lastY_ = 0;
    int recordCount_ = 0;
    int activeRecord_ = 0;
    QString displayText_;
    QScrollBar* bar_;
    std::unique_ptr<ui::Timer> scrollTimer_;
    bool settingBounds_ = false;
};

} // namespace vendrok::grid
