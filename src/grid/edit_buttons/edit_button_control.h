#pragma once

#include "grid/edit_buttons/edit_button_style.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

namespace vendrok::ui {
class Timer;
}

namespace vendrok::grid {

// A press on an edit button: topButton tells the halves of an up-down button
// apart (true for any other button); autoRepeat comes in true for up-down
// buttons and, when left true, the press repeats while the button is held.
using TButtonDownEventEx =
    std::function<void(QObject* sender, bool topButton, bool& autoRepeat, bool& handled)>;
using TButtonClickEventEx = std::function<void(QObject* sender, bool& handled)>;

// The small button an editor places on its edge: drop-down arrow, ellipsis,
// up-down arrows, plus, minus or a glyph. An up-down button knows which half
// is pressed (DownButton 1 top, 2 bottom) and repeats its press: first after
// 400 ms, then every 100 ms, while the handler asks for it.
class TEditButtonControlEx : public QWidget {
    Q_OBJECT
public:
    explicit TEditButtonControlEx(QWidget* parent = nullptr);
    ~TEditButtonControlEx() override;

    TEditButtonStyleEx Style() const { return style_; }
    void SetStyle(TEditButtonStyleEx style);
    bool Active() const { return active_; }
    void SetActive(bool active);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    bool AlwaysDown() const { return alwaysDown_; }
    void SetAlwaysDown(bool value);
    // 0 none, 1 the whole button or the top half, 2 the bottom half.
    int DownButton() const { return downButton_; }
    // Shown pressed: held by the mouse, or kept down.
    bool Down() const { return down_; }
    void SetDown(bool down);

    const QPixmap& Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);

    TButtonDownEventEx OnDown;
    std::function<void(QObject* sender)> OnClick;
    // The editor watches presses, moves and releases on its buttons.
    std::function<void(TEditButtonControlEx&sender, QMouseEvent&e)> OnMouseDown, OnMouseMove, OnMouseUp;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int halfAt(int y) const;
    void raiseDown();
    void repeatTick();
    void stopRepeat();

    TEditButtonStyleEx style_ = ebsDropDownEx;
    bool active_ = false;
    bool flat_ = false;
    bool alwaysDown_ = false;
    bool down_ = false;
    bool mouseHeld_ = false;
    int downButton_ = 0;
    QPixmap glyph_;
    int numGlyphs_ = 1;
    std::unique_ptr<ui::Timer> repeat_;
};

} // namespace vendrok::grid
