#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QIcon;
class QMenu;
class QWidget;

namespace vendrok::app {

class TrayIconPort;

// Hiding the program to the notification area and bringing it back, and the
// icon there: its pictures (progress in steps of 5 per cent, the scale
// server's picture, and the bitmap on which the server counts down), its hint
// and its menu (stop, hide, show).
//
// Where there is no notification area the program is never hidden: it is
// minimised instead, so the task bar can always bring it back. When hidden, the
// icon is up (put up for the while if nobody else had), so there is always a
// way back.
class TrayControl {
public:
    TrayControl(QWidget& window, std::unique_ptr<TrayIconPort> icon);
    ~TrayControl();

    bool TrayHidden() const { return hidden_; }
    void HideToTray();
    void RestoreFromTray();
    // The window is back on the screen by other means (the window manager,
    // the task bar): the program no longer counts itself hidden, so the next
    // hide hides it again.
    void windowCameBack();

    // The icon as the busy state and the scale server drive it.
    void showIcon();
    void hideIcon();
    void setPicture(int picture);
    void setHint(const QString& hint);
    QString hint() const;
    // Draws the text on the tray bitmap and shows it.
    void setCountdownText(const QString& text);

    QMenu* PopupMenu2() const { return menu_.get(); }
    QAction* N2() const { return n2_; }
    TrayIconPort& icon() const { return *icon_; }

    // The stop item's handler (N2): raises the stop request.
    std::function<void()> onStop;

private:
    void ExTrayIcon1DblClick();
    QIcon imageListPicture(int index) const;

    QWidget& window_;
    std::unique_ptr<TrayIconPort> icon_;
    std::unique_ptr<QMenu> menu_;
    QAction* n2_ = nullptr;
    bool hidden_ = false;
    bool iconRequested_ = false;
    bool iconPutUpForHide_ = false;
    int shownPicture_ = -1;
    QImage bitmap_;
};

} // namespace vendrok::app
