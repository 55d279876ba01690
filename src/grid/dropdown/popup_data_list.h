#pragma once

#include "grid/lookup/lookup_list_box.h"

#include <functional>

namespace vendrok::grid {

class TSizeGripEx;

// The lookup list box as an editor's drop-down: a tool window that never
// takes the focus, with a size grip in a corner; the choice follows the
// hovering pointer.
class TPopupDataListEx : public TDBLookupListBoxEx {
    Q_OBJECT
public:
    explicit TPopupDataListEx(QWidget* parent = nullptr);

    TSizeGripEx& SizeGrip() const { return *sizeGrip_; }
    bool UserResized() const { return userResized_; }
    void SetUserResized(bool value) { userResized_ = value; }
    // A key the editor passes on while the list is open.
    void SendKey(QKeyEvent* e);

    // The user (not the program) changed the choice.
    std::function<void(TPopupDataListEx&)> OnUserKeyValueChange;

protected:
    void KeyValueChanged() override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TSizeGripEx* sizeGrip_;
    bool userResized_ = false;
    bool userAction_ = false;
};

} // namespace vendrok::grid
