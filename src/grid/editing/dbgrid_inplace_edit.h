#pragma once

#include "grid/dropdown/drop_down_owner.h"
#include "grid/lookup/key_value.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/grid_base/inplace_edit.h"

#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class QFrame;

namespace vendrok::grid {

class TColumnEx;
class TEditButtonControlEx;
class TEditableDBGridEx;
class TPopupDataListEx;
class TPopupListbox;
class TPopupMonthCalendarEx;

// The editor's button strip: each button with the line that separates it
// from the one before.
using TEditButtonControlList = std::vector<std::pair<TEditButtonControlEx*, QFrame*>>;

// The editor of a grid cell. Beside the text it shows a strip of buttons at
// the cell's right edge (the column's built-in button and its extra ones)
// and, by the column's edit style, drops down a pick list or a month
// calendar. The drop-downs never take the keyboard focus: keys reach them
// through the editor.
class TDBGridInplaceEdit : public ui::InplaceEdit, public IDropDownOwnerEx {
    Q_OBJECT
public:
    enum EditStyle {
        esSimple = 0,
        esEllipsis = 1,
        esPickList = 2,
        esDataList = 3,
        esDateCalendar = 4,
        esUpDown = 5,
        esDropDown = 6,
    };

    explicit TDBGridInplaceEdit(TEditableDBGridEx* grid);
    ~TDBGridInplaceEdit() override;

    void updateContents() override;

    int EditStyle() const { return editStyle_; }
    // The style a column's cells are edited in.
    static int EditStyleOf(const TEditableDBGridEx& grid, TColumnEx* column);
    void SetEditStyle(int style);
    bool ListVisible() const { return listVisible_; }
    QWidget* ActiveList() const { return activeList_; }
    TPopupListbox* PickListBox() const { return pickList_; }
    TPopupMonthCalendarEx* Calendar() const { return calendar_; }
    TPopupDataListEx* DataList() const { return dataList_; }
    // The key of a lookup cell as edited (the grid keeps the text).
    const KeyValue& EditKeyValue() const;
    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    bool CloseUpLock = false;
    // The read-only state came from the column's cell parameters.
    bool ReadOnlyByParams() const { return readOnlyByParams_; }
    // The strip: element 0 the built-in button, then the column's extra ones.
    int EditButtonCount() const { return static_cast<int>(buttons_.size()); }
    TEditButtonControlEx* EditButton(int index) const
    {
        return buttons_.at(static_cast<std::size_t>(index)).first;
    }

    void DropDown();
    void CloseUp(bool accept) override;
    void UpdateEditButtons();
    // Hands a wheel turned over the grid to the open drop-down; true when
    // the list took it.
    bool ListTakesWheel(const QWheelEvent& event);

protected:
    void boundsChanged() override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void pasteFromClipboard() override;
    void hideEvent(QHideEvent* e) override;

    virtual void EditButtonDefaultAction(bool topButton);
    // Type-ahead: the text before the caret plus what was typed completes to
    // the first list line it starts; false when the keystroke is refused.
    virtual bool ProcessTypedText(const QString& typed);

private:
    TEditableDBGridEx& dbGrid() const;
    TColumnEx* column() const;
    bool isDropDownStyle() const
    {
        return editStyle_ == esPickList || editStyle_ == esDataList || editStyle_ == esDateCalendar;
    }
    bool isKeyPickList() const;
    int computeEditStyle() const;
    bool handleDropDownKey(QKeyEvent* e);
    bool handleDeleteKey(QKeyEvent* e);
    bool mayModifyKeepingSelection();
    void forwardToList(QKeyEvent* e);
    void textFollowsList();
    void takeText(const QString& text);
    void stepValue(double step);
    void applyMask();
    void applyCellParams();
    // The open list's widget under a screen point, if any.
    QWidget* listUnder(QPoint global) const;
    void builtInButtonDown(bool topButton, bool& autoRepeat);
    bool eventFilter(QObject* watched, QEvent* e) override;
    QSize prepareDataList(TColumnEx& c);
    void acceptLookup(const KeyValue& key, const QString& text);
    bool lookupTypeAhead(const QString& candidate);
    void selectCompletion(const QString& line, const QString& typed);
    bool takeNotInList(const QString& candidate);
    bool isLookupOrKeyList() const;
    bool chooseSpecialRow(QKeyEvent* e);

    // Closes the open list when the mouse is pressed on any other control.
    void watchPressesElsewhere(bool on);
    std::unique_ptr<QObject> pressWatcher_;

    int editStyle_ = esSimple;
    QPointer<QWidget> activeList_;
    TPopupListbox* pickList_ = nullptr;
    TPopupMonthCalendarEx* calendar_ = nullptr;
    TPopupDataListEx* dataList_ = nullptr;
    platform::DataSource lookupSource_;
    bool listVisible_ = false;
    bool buttonDropped_ = false;
    bool buttonDropPending_ = false;
    int buttonWidth_ = 0;
    int buttonHeight_ = 0;
    bool readOnlyByParams_ = false;
    TEditButtonControlList buttons_;
};

} // namespace vendrok::grid
