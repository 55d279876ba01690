/*
 * Turns the lookup list box into a floating drop-down that tells the user's choices from the
 * program's. The key and mouse handlers hold a UserAction while the base class works; if the key
 * value changes meanwhile, KeyValueChanged sees userAction_ set and calls OnUserKeyValueChange. A
 * change made outside these handlers raises no such notice.
 */
#include "grid/dropdown/popup_data_list.h"

#include "grid/dropdown/size_grip.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vendrok::grid {

namespace {

// Marks what runs inside as the user's doing.
class UserAction {
public:
    explicit UserAction(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    // The earlier value comes back rather than false, so a handler run inside another leaves the
    // outer one's mark in place.
    ~UserAction() { flag_ = before_; }
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

private:
    bool& flag_;
    bool before_;
};

} // namespace

TPopupDataListEx::TPopupDataListEx(QWidget* parent) : TDBLookupListBoxEx(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    SetPopup(true);
    setMinimumSize(TSizeGripEx::MinimumParentSize());
    // Qt's parent ownership deletes the grip together with the list.
    sizeGrip_ = new TSizeGripEx(this);
    sizeGrip_->SetTriangleWindow(true);
    sizeGrip_->OnParentResized = [this] { userResized_ = true; };
}

void TPopupDataListEx::SendKey(QKeyEvent* e)
{
    keyPressEvent(e);
}

void TPopupDataListEx::KeyValueChanged()
{
    TDBLookupListBoxEx::KeyValueChanged();
    if (userAction_ && OnUserKeyValueChange) {
        OnUserKeyValueChange(*this);
    }
}

void TPopupDataListEx::keyPressEvent(QKeyEvent* e)
{
    const UserAction action(userAction_);
    TDBLookupListBoxEx::keyPressEvent(e);
}

void TPopupDataListEx::mousePressEvent(QMouseEvent* e)
{
    const UserAction action(userAction_);
    TDBLookupListBoxEx::mousePressEvent(e);
}

void TPopupDataListEx::mouseMoveEvent(QMouseEvent* e)
{
    const UserAction action(userAction_);
    // With no button held the choice follows the pointer; a drag with a button down, or a
    // read-only list, is left to the base class.
    if (e->buttons() == Qt::NoButton && !ReadOnly()) {
        SelectItemAt(e->position().toPoint().x(), e->position().toPoint().y() - GetBorderSize() / 2);
        return;
    }
    TDBLookupListBoxEx::mouseMoveEvent(e);
}

void TPopupDataListEx::resizeEvent(QResizeEvent* e)
{
    TDBLookupListBoxEx::resizeEvent(e);
    sizeGrip_->UpdatePosition();
}

} // namespace vendrok::grid
