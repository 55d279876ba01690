#pragma once

#include <QListWidget>

#include <functional>

namespace vendrok::platform {
class Clock;
}

namespace vendrok::grid {

class IDropDownOwnerEx;
class TSizeGripEx;

// The pick list an editor drops down. It never takes the keyboard focus from
// the editor: typed characters reach it through ProcessSearchKey. Typing
// finds the first line starting with what was typed (up to 32 characters; a
// pause of more than 2 s starts a new search); the line under a hovering
// pointer is selected; releasing the mouse button closes the list, accepting
// when the release is inside it.
class TPopupListbox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kMaxSearchLength = 32;
    static constexpr int kSearchPauseMs = 2000;

    explicit TPopupListbox(IDropDownOwnerEx* owner, QWidget* parent = nullptr);
    ~TPopupListbox() override;

    // Time for the search pause; the program's clock unless a test sets one.
    void setClock(const platform::Clock* clock) { clock_ = clock; }

    const QString& SearchText() const { return searchText_; }
    // One typed key: Backspace or Esc empties the search; a character extends
    // it and selects the first line that starts with it. True when consumed.
    bool ProcessSearchKey(QChar key);

    void SetItems(const QStringList& items);
    int ItemHeight() const;
    TSizeGripEx& SizeGrip() const { return *sizeGrip_; }
    bool UserResized() const { return userResized_; }
    void SetUserResized(bool value) { userResized_ = value; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    IDropDownOwnerEx* owner_;
    const platform::Clock* clock_;
    TSizeGripEx* sizeGrip_;
    QString searchText_;
    qint64 searchTick_ = 0;
    bool searchStarted_ = false;
    bool userResized_ = false;
};

} // namespace vendrok::grid
