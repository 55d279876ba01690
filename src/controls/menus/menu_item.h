#pragma once

#include <QAction>
#include <QKeySequence>

namespace vendrok::controls {

// A menu item as windows fill their pop-up menus: a caption (a "&" marks the
// accelerator, "-" makes a separator), a picture of the menu's image list by
// index, a tick (or a bullet for a radio item), a tag, a hint and a short
// cut. Any QAction serves as an item; this one adds the index and the tag.
class TMenuItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Checked READ isChecked WRITE SetChecked)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE setImageIndex)
    Q_PROPERTY(bool RadioItem READ RadioItem WRITE setRadioItem)
    Q_PROPERTY(QKeySequence ShortCut READ shortcut WRITE setShortcut)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)

public:
    explicit TMenuItem(const QString& caption = QString(), QObject* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    // A ticked item shows its tick whether or not it was made checkable.
    void SetChecked(bool on);
    QString Hint() const { return statusTip(); }
    void setHint(const QString& hint);
    int ImageIndex() const { return imageIndex_; }
    void setImageIndex(int index);
    bool RadioItem() const { return radioItem_; }
    void setRadioItem(bool on) { radioItem_ = on; }
    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The image index of any item: -1 for one that is no TMenuItem.
    static int imageIndexOf(const QAction* item);

private:
    int imageIndex_ = -1;
    bool radioItem_ = false;
    int tag_ = 0;
};

} // namespace vendrok::controls
