#pragma once

#include "controls/buttons/ex_button_glyph.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/enums.h"
#include "platform/ui/timer.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace vendrok::controls {

// A push button that never takes the focus. It draws a glyph and a caption in
// one of four layouts, can look flat and light up under the mouse, can stay
// down as a member of a group of buttons (like radio buttons), can drop a menu
// down from its edge, can repeat its click while held, and can show its
// parent's background behind itself. The base of the buttons inside the
// combo edits, of the calendar's arrows and of the calculator keys.
class TExSpeedButton : public ui::CustomControl {
    Q_OBJECT
    Q_PROPERTY(bool FlatStandard READ FlatStandard WRITE setFlatStandard)
    Q_PROPERTY(QAction* Action READ Action WRITE setAction)
    Q_PROPERTY(vendrok::ui::TAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE setAllowAllUp)
    Q_PROPERTY(bool AllowTimer READ AllowTimer WRITE setAllowTimer)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE setGroupIndex)
    Q_PROPERTY(bool Down READ Down WRITE setDown)
    Q_PROPERTY(QMenu* DropDownMenu READ DropDownMenu WRITE setDropDownMenu)
    Q_PROPERTY(TExDropDownMenuPos MenuPosition READ MenuPosition WRITE setMenuPosition)
    Q_PROPERTY(bool Flat READ Flat WRITE setFlat)
    Q_PROPERTY(QImage Glyph READ Glyph WRITE setGlyph)
    Q_PROPERTY(bool GrayedInactive READ GrayedInactive WRITE setGrayedInactive)
    Q_PROPERTY(int InitPause READ InitPause WRITE setInitPause)
    Q_PROPERTY(TButtonLayout Layout READ Layout WRITE setLayout)
    Q_PROPERTY(int Margin READ Margin WRITE setMargin)
    Q_PROPERTY(bool MarkDropDown READ MarkDropDown WRITE setMarkDropDown)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(int RepeatInterval READ RepeatInterval WRITE setRepeatInterval)
    Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing)
    Q_PROPERTY(TButtonStyle Style READ Style WRITE setStyle)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)

public:
    enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };
    Q_ENUM(TButtonStyle)
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)
    enum TExDropDownMenuPos { dmpBottom, dmpRight };
    Q_ENUM(TExDropDownMenuPos)

    explicit TExSpeedButton(QWidget* parent = nullptr);
    ~TExSpeedButton() override;

    bool FlatStandard() const { return flatStandard_; }
    void setFlatStandard(bool on);
    QAction* Action() const { return action_; }
    void setAction(QAction* action);
    ui::TAlignment Alignment() const { return glyph_.Alignment; }
    void setAlignment(ui::TAlignment a);
    bool AllowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool on);
    bool AllowTimer() const { return allowTimer_; }
    void setAllowTimer(bool on);
    int GroupIndex() const { return groupIndex_; }
    void setGroupIndex(int index);
    bool Down() const { return down_; }
    void setDown(bool down);
    QMenu* DropDownMenu() const { return dropDownMenu_; }
    void setDropDownMenu(QMenu* menu);
    TExDropDownMenuPos MenuPosition() const { return menuPosition_; }
    void setMenuPosition(TExDropDownMenuPos p) { menuPosition_ = p; }
    bool Flat() const { return flat_; }
    void setFlat(bool on);
    QImage Glyph() const { return glyph_.Glyph().image(); }
    void setGlyph(const QImage& image);
    bool GrayedInactive() const { return grayedInactive_; }
    void setGrayedInactive(bool on);
    int InitPause() const { return initPause_; }
    void setInitPause(int ms) { initPause_ = static_cast<std::uint16_t>(ms); }
    TButtonLayout Layout() const { return layout_; }
    void setLayout(TButtonLayout layout);
    int Margin() const { return margin_; }
    void setMargin(int margin);
    bool MarkDropDown() const { return markDropDown_; }
    void setMarkDropDown(bool on);
    int ModalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void setNumGlyphs(int count) { glyph_.setNumGlyphs(count); }
    int RepeatInterval() const { return repeatInterval_; }
    void setRepeatInterval(int ms) { repeatInterval_ = static_cast<std::uint16_t>(ms); }
    int Spacing() const { return spacing_; }
    void setSpacing(int spacing);
    TButtonStyle Style() const { return style_; }
    void setStyle(TButtonStyle style);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    bool WordWrap() const { return glyph_.WordWrap; }
    void setWordWrap(bool on);

    // The colour of the caption (the button text colour unless set).
    ui::Color fontColor() const { return fontColor_; }
    void setFontColor(ui::Color c);

    // A click as from the keyboard: the button shows down for a moment.
    void PressAndClick();
    // Re-evaluates whether the mouse is over the button.
    void UpdateHoverState();
    // The click: the window's modal result, then OnClick (and the action).
    virtual void Click();

    // Where the drop-down menu opens, in the button's coordinates.
    QPoint DropDownMenuPoint() const;

    ButtonState state() const { return state_; }
    bool mouseInside() const { return mouseInside_; }

signals:
    void OnClick();
    void OnDblClick();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    bool event(QEvent* e) override;
    void paint(QPainter& painter) override;
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos,
                   bool doubleClick) override;
    void mouseMove(Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void dblClick() override;
    void mouseEnter() override;
    void mouseLeave() override;
    void enabledChanged() override;
    void captionChanged() override;
    void sysColorChanged() override;
    void showEvent(QShowEvent* e) override;

    // Draws glyph, caption and (with drawMark) the drop-down mark into the
    // rectangle; returns the caption's rectangle. Descendants override it.
    virtual QRect PaintGlyph(QPainter& painter, const QRect& rect, ButtonState state, bool drawMark);

    // The face frame; shrinks the rectangle to the face inside it.
    void DrawButtonFace(QPainter& painter, QRect& rect, bool down) const;
    static void DrawDropDownMark(QPainter& painter, int x, int y, bool enabled);

    // Glyph and caption rectangles for a client rectangle.
    struct GlyphLayout {
        QRect glyph;
        QRect text;
        QString caption;
    };
    GlyphLayout LayoutGlyphAndText(const QRect& client, bool drawMark) const;

    TExButtonGlyph& glyphObject() { return glyph_; }
    bool newLook() const { return style_ != bsWin31; }

private:
    void groupChanged();
    void receiveGroupChange(TExSpeedButton* sender);
    void timerTick();
    void stopTimer();
    void popupMenu();
    void actionChanged();
    void updateShortcut();
    bool autoPopup() const;

    TExButtonGlyph glyph_;
    int groupIndex_ = 0;
    TButtonStyle style_ = bsAutoDetect;
    bool down_ = false;
    bool dragging_ = false;
    bool flat_ = false;
    bool mouseInside_ = false;
    bool allowAllUp_ = false;
    TButtonLayout layout_ = blGlyphTop;
    int spacing_ = 1;
    int margin_ = -1;
    int modalResult_ = 0;
    bool transparent_ = false;
    bool markDropDown_ = true;
    QPointer<QMenu> dropDownMenu_;
    TExDropDownMenuPos menuPosition_ = dmpBottom;
    bool grayedInactive_ = true;
    bool menuTracking_ = false;
    std::unique_ptr<ui::Timer> repeatTimer_;
    bool allowTimer_ = false;
    std::uint16_t initPause_ = 500;
    std::uint16_t repeatInterval_ = 100;
    ButtonState state_ = ButtonState::Up;
    bool flatStandard_ = false;
    ui::Color fontColor_ = ui::clBtnText;
    QPointer<QAction> action_;
    int shortcutId_ = 0;
};

} // namespace vendrok::controls
