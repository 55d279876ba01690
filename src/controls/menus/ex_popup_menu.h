#pragma once

#include "controls/menus/menu_item.h"
#include "platform/ui/color.h"
#include "platform/ui/image_list.h"

#include <QMenu>
#include <QPointer>

#include <functional>
#include <memory>

namespace vendrok::controls {

class ExMenuStyle;

// A pop-up menu whose items the menu measures and draws itself once it has
// pictures or a style other than msStandard: pictures from an image list by
// item (or an item's own icon), ticks drawn as sunken frames round the
// picture when ShowCheckMarks is off, a margin beside the items painted with
// a blue gradient (LeftMargin), two button-like selection styles, and a
// cursor of its own over the items. Short cuts of its items act while the
// focus is in a control it is attached to.
class TExPopupMenu : public QMenu {
    Q_OBJECT
    Q_PROPERTY(int Cursor READ Cursor WRITE setCursorShape)
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE setLeftMargin)
    Q_PROPERTY(int MinTextOffset READ MinTextOffset WRITE setMinTextOffset)
    Q_PROPERTY(TExMenuStyle Style READ Style WRITE setMenuStyle)
    Q_PROPERTY(bool ShowCheckMarks READ ShowCheckMarks WRITE setShowCheckMarks)
    Q_PROPERTY(bool OwnerDraw READ OwnerDraw STORED false)
    Q_PROPERTY(vendrok::ui::ImageList* Images READ Images WRITE setImages)
    Q_PROPERTY(bool AutoPopup READ AutoPopup WRITE setAutoPopup)
    Q_PROPERTY(TPopupAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(TTrackButton TrackButton READ TrackButton WRITE setTrackButton)
    Q_PROPERTY(QObject* PopupComponent READ PopupComponent WRITE setPopupComponent STORED false)

public:
    enum TExMenuStyle { msStandard, msOwnerDraw, msBtnLowered, msBtnRaised };
    Q_ENUM(TExMenuStyle)
    enum TPopupAlignment { paLeft, paRight, paCenter };
    Q_ENUM(TPopupAlignment)
    enum TTrackButton { tbRightButton, tbLeftButton };
    Q_ENUM(TTrackButton)
    enum TOwnerDrawStateFlag {
        odSelected = 0x1,
        odGrayed = 0x2,
        odDisabled = 0x4,
        odChecked = 0x8,
        odFocused = 0x10,
        odDefault = 0x20,
    };
    Q_DECLARE_FLAGS(TOwnerDrawState, TOwnerDrawStateFlag)
    Q_FLAG(TOwnerDrawState)

    // The colour of the margin's top; it darkens to a quarter downwards.
    static constexpr ui::Color defaultMarginColor = 0x00FF0000;

    explicit TExPopupMenu(QWidget* parent = nullptr);
    ~TExPopupMenu() override;

    // A Qt cursor shape (Qt::ArrowCursor, the default, changes nothing).
    int Cursor() const { return cursor_; }
    void setCursorShape(int shape) { cursor_ = shape; }
    int LeftMargin() const { return leftMargin_; }
    void setLeftMargin(int width);
    int MinTextOffset() const { return minTextOffset_; }
    void setMinTextOffset(int width);
    TExMenuStyle Style() const { return style_; }
    void setMenuStyle(TExMenuStyle style);
    bool ShowCheckMarks() const { return showCheckMarks_; }
    void setShowCheckMarks(bool on);
    // Whether the menu draws its items itself now.
    bool OwnerDraw() const { return ownerDraw_; }
    ui::ImageList* Images() const { return images_; }
    void setImages(ui::ImageList* images);
    bool AutoPopup() const { return autoPopup_; }
    void setAutoPopup(bool on) { autoPopup_ = on; }
    TPopupAlignment Alignment() const { return alignment_; }
    void setAlignment(TPopupAlignment alignment) { alignment_ = alignment; }
    TTrackButton TrackButton() const { return trackButton_; }
    void setTrackButton(TTrackButton button) { trackButton_ = button; }

    // An item at the end; a caption "-" makes a separator.
    TMenuItem* AddItem(const QString& caption, int imageIndex = -1);
    // A sub-menu at the end, drawn by the same rules as this menu.
    TExPopupMenu* AddSubMenu(const QString& caption, int imageIndex = -1);

    // Pops the menu up at a screen point (aligned by Alignment).
    void Popup(int x, int y);
    QPoint popupPoint() const { return popupPoint_; }
    // The control the menu was last popped up for.
    QObject* PopupComponent() const { return popupComponent_; }
    void setPopupComponent(QObject* component) { popupComponent_ = component; }

    // Makes this the pop-up menu of a control: a right click (or the menu
    // key) on it pops the menu up while AutoPopup is on, and the items' short
    // cuts act while the focus is in it.
    void AttachTo(QWidget* control);

    // Pictures or a style of their own make the menu draw itself.
    bool IsOwnerDrawMenu() const;
    // The size the menu gives an item while it draws itself.
    QSize measureItem(const QAction* item) const;
    // Where an item's caption starts, from the item's left edge.
    int textOffset(const QAction* item) const;

signals:
    void OnPopup();
    // Handlers take over drawing and measuring; connect directly, the
    // arguments passed by reference may be changed.
    void OnDrawItem(QPainter* canvas, QAction* item, QRect rect, TOwnerDrawState state);
    void OnDrawMargin(QPainter* canvas, QRect rect);
    void OnMeasureItem(QAction* item, int& width, int& height);
    void OnGetItemParams(QAction* item, TOwnerDrawState state, QFont& font, int& color, QImage& graphic,
                         int& numGlyphs);
    void OnGetImageIndex(QAction* item, TOwnerDrawState state, int& imageIndex);

protected:
    virtual void DrawItem(QPainter& canvas, QAction* item, const QRect& rect, TOwnerDrawState state);
    virtual void DrawMargin(QPainter& canvas, const QRect& rect);
    virtual void SetOwnerDrawState(bool on);

    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void actionEvent(QActionEvent* e) override;

private:
    friend class ExMenuStyle;

    // What an item is drawn and measured with.
    struct ItemParams {
        QFont font;
        ui::Color color = ui::clNone;
        QImage graphic;
        int numGlyphs = 1;
        int imageIndex = -1;
    };
    ItemParams itemParams(const QAction* item, TOwnerDrawState state) const;
    // Where an item's picture goes and how wide it is, and where its caption
    // starts, from the item's left edge (the margin aside).
    struct PictureSlot {
        int left = 0;
        int width = 0;
        int captionX = 0;
    };
    PictureSlot pictureSlot(const ItemParams& params) const;
    // The menu whose settings a sub-menu follows.
    const TExPopupMenu* root() const;
    bool buttonStyle() const;
    QFont menuFont(const QAction* item) const;
    // The caption and short-cut columns of an item's menu: with a short cut
    // the widest of the menu's items, so that short cuts line up.
    int columnWidth(const QAction* item, const std::function<int(const QAction*)>& width) const;
    int captionColumnWidth(const QAction* item, const QFontMetrics& fm) const;
    int shortcutColumnWidth(const QAction* item, const QFontMetrics& fm) const;
    void refreshOwnerDraw();
    void drawMenuItem(QPainter& canvas, const QAction* item, const ItemParams& params, TOwnerDrawState state,
                      QRect r) const;

    int cursor_ = Qt::ArrowCursor;
    int leftMargin_ = 0;
    int minTextOffset_ = 0;
    TExMenuStyle style_ = msStandard;
    bool showCheckMarks_ = true;
    bool ownerDraw_ = false;
    QPointer<ui::ImageList> images_;
    bool autoPopup_ = true;
    TPopupAlignment alignment_ = paLeft;
    TTrackButton trackButton_ = tbRightButton;
    QPoint popupPoint_{-1, -1};
    QPointer<QObject> popupComponent_;
    QList<QPointer<QWidget>> attached_;
    std::unique_ptr<ExMenuStyle> ownStyle_;
    // The item QMenu asks the style about next (set in initStyleOption).
    mutable const QAction* styledItem_ = nullptr;
};

} // namespace vendrok::controls

Q_DECLARE_OPERATORS_FOR_FLAGS(vendrok::controls::TExPopupMenu::TOwnerDrawState)
