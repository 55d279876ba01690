#pragma once

#include "controls/tray/icon_list.h"
#include "platform/ui/enums.h"

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <memory>

namespace vendrok::ui {
class NotificationArea;
class Timer;
} // namespace vendrok::ui

namespace vendrok::controls {

// The program's icon in the desktop's notification area: a picture with a
// tip, mouse events, a pop-up menu on a right click, and optionally a cycle
// through a list of pictures.
//
// Active says whether the icon should be up; it is up only while there is a
// picture and the desktop accepted it (Added()). A desktop without a
// notification area accepts nothing: NotificationAreaAvailable() is then
// false, and a window must not hide itself behind an icon that is not there.
class TExTrayIcon : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(QIcon Icon READ Icon WRITE setIcon)
    Q_PROPERTY(vendrok::controls::TIconList* Icons READ Icons WRITE setIcons)
    Q_PROPERTY(bool Animated READ Animated WRITE SetAnimated)
    Q_PROPERTY(int Interval READ Interval WRITE setInterval)
    Q_PROPERTY(QMenu* PopupMenu READ PopupMenu WRITE setPopupMenu)
    Q_PROPERTY(bool ShowDesign READ ShowDesign WRITE SetShowDesign STORED false)

public:
    // The longest tip the notification area shows, in characters.
    static constexpr int maxTipLength = 63;

    explicit TExTrayIcon(QObject* parent = nullptr);
    ~TExTrayIcon() override;

    bool Active() const { return active_; }
    void setActive(bool on);
    // Mouse messages from the desktop are handled only while enabled.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    QIcon Icon() const { return icon_; }
    void setIcon(const QIcon& icon);
    TIconList* Icons() const { return icons_; }
    // Takes a copy of the list's icons.
    void setIcons(TIconList* icons);
    // Animation cycles through Icons every Interval milliseconds; it can be
    // on only while the list holds an icon.
    bool Animated() const { return animated_; }
    void SetAnimated(bool on);
    int Interval() const { return interval_; }
    void setInterval(int ms);
    QMenu* PopupMenu() const { return popupMenu_; }
    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    // Only a designer shows the icon from here; at run time it does nothing.
    bool ShowDesign() const { return false; }
    void SetShowDesign(bool) {}

    void ShowIcon() { setActive(true); }
    void HideIcon() { setActive(false); }

    // Whether the desktop has a notification area at all.
    bool NotificationAreaAvailable() const;
    // Whether the icon is up in the notification area now.
    bool Added() const { return added_; }
    // The picture shown: Icon, or while animating the current frame.
    QIcon CurrentTrayIcon() const;
    int frameIndex() const { return frame_; }
    // The tip the notification area gets: Hint up to its first "|", at most
    // maxTipLength characters.
    QString tipText() const;

signals:
    void OnClick(Qt::MouseButton button, vendrok::ui::TShiftState shift, int x, int y);
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton button, vendrok::ui::TShiftState shift, int x, int y);
    void OnMouseMove(vendrok::ui::TShiftState shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, vendrok::ui::TShiftState shift, int x, int y);

protected:
    // The picture and tip handed to the notification area.
    virtual void FillNotifyData();

    virtual void DblClick();
    virtual void Click(Qt::MouseButton button, ui::TShiftState shift, int x, int y);
    virtual void MouseDown(Qt::MouseButton button, ui::TShiftState shift, int x, int y);
    virtual void MouseMove(ui::TShiftState shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, ui::TShiftState shift, int x, int y);

    void TrayAddIcon();
    void TrayRemoveIcon();
    void TrayRefreshIcon();
    // A mouse message about the icon, as the notification area reports it.
    void TrayWindowProc(int message, QPoint screenPos);

    QIcon notifyIcon_;
    QString notifyTip_;

private:
    bool popupMenuShown(int x, int y);
    void advanceFrame();
    void resumeAnimation();
    void suspendAnimation();

    std::unique_ptr<ui::NotificationArea> area_;
    bool active_ = true;
    bool enabled_ = true;
    QString hint_;
    QIcon icon_;
    TIconList* icons_;
    bool animated_ = false;
    int interval_ = 150;
    QPointer<QMenu> popupMenu_;
    bool added_ = false;
    bool leftPressed_ = false;
    bool rightPressed_ = false;
    int frame_ = -1;
    std::unique_ptr<ui::Timer> animation_;
    bool destroying_ = false;
};

} // namespace vendrok::controls
