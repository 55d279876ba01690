#pragma once

#include "platform/ui/bitmap.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/timer.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>

#include <array>
#include <memory>

namespace vendrok::controls {

// The pair of spin buttons on the right edge of a spin edit: an upper and a
// lower half, split by the diagonal from the lower-left to the upper-right
// corner (or across the middle in the classic style). Pressing a half clicks
// it at once, again after 400 ms and then every 100 ms while it is held.
class TExSpinButton : public ui::CustomControl {
    Q_OBJECT
    Q_PROPERTY(TrSpinButtonStyle ButtonStyle READ ButtonStyle WRITE setButtonStyle)
    Q_PROPERTY(QImage DownGlyph READ DownGlyph WRITE setDownGlyph)
    Q_PROPERTY(QImage UpGlyph READ UpGlyph WRITE setUpGlyph)
    Q_PROPERTY(QWidget* FocusControl READ FocusControl WRITE setFocusControl)

public:
    enum TrSpinButtonStyle { sbsDefault, sbsClassic };
    Q_ENUM(TrSpinButtonStyle)
    enum class Half { None, Upper, Lower };

    explicit TExSpinButton(QWidget* parent = nullptr);
    ~TExSpinButton() override;

    TrSpinButtonStyle ButtonStyle() const { return style_; }
    void setButtonStyle(TrSpinButtonStyle style);
    QImage DownGlyph() const { return downGlyph_.image(); }
    void setDownGlyph(const QImage& image);
    QImage UpGlyph() const { return upGlyph_.image(); }
    void setUpGlyph(const QImage& image);
    QWidget* FocusControl() const { return focusControl_; }
    void setFocusControl(QWidget* control) { focusControl_ = control; }

    Half pressedHalf() const { return down_; }
    // The half a point of the button lies in.
    Half halfAt(QPoint pos) const;

signals:
    void OnTopClick();
    void OnBottomClick();

protected:
    void paint(QPainter& painter) override;
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos,
                   bool doubleClick) override;
    void mouseMove(Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void enabledChanged() override;

private:
    void clickHalf(Half half);
    void timerTick();
    QPixmap drawPicture(Half pressed) const;
    void drawDiagonal(QPainter& painter, Half pressed, const ui::Bitmap& up, const ui::Bitmap& down) const;
    void drawClassic(QPainter& painter, Half pressed, const ui::Bitmap& up, const ui::Bitmap& down) const;
    void redraw();

    Half down_ = Half::None;
    Half lastDown_ = Half::None;
    ui::Bitmap upGlyph_;
    ui::Bitmap downGlyph_;
    bool dragging_ = false;
    bool invalid_ = true;
    std::array<QPixmap, 3> pictures_;
    std::unique_ptr<ui::Timer> repeatTimer_;
    QPointer<QWidget> focusControl_;
    TrSpinButtonStyle style_ = sbsDefault;
};

} // namespace vendrok::controls
