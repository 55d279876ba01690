#pragma once

#include <QObject>

#include <array>

class QAction;
class QWidget;

namespace vendrok::ui {

// The application's standard edit actions.
enum class StandardEditAction { Copy, Cut, Paste, SelectAll, Delete };

// A control that answers the standard edit actions while it has the focus.
class EditActionTarget {
public:
    virtual ~EditActionTarget() = default;
    // Runs the action; false when this control leaves it alone.
    virtual bool RunEditAction(StandardEditAction action) = 0;
    // Sets `enabled` for the action; false when this control leaves it alone.
    virtual bool UpdateEditAction(StandardEditAction action, bool& enabled) = 0;
};

// The five standard edit actions of one window, on Qt's standard keys
// (copy Ctrl+C, cut Ctrl+X, paste Ctrl+V, select all Ctrl+A, delete Del),
// for its menus and tool bars. Each runs on the focused control, and is
// enabled exactly when that control says so; a control that does not answer
// leaves every action disabled, so its own keys reach it. The state is
// checked again when the focus moves, before a menu holding an action opens
// and before a key of one of them is matched, so it is never stale when the
// operator can reach an action.
class StandardEditActions : public QObject {
    Q_OBJECT
public:
    // The actions are added to `window`, so their keys work anywhere in it.
    explicit StandardEditActions(QWidget* window);
    ~StandardEditActions() override;

    QAction* action(StandardEditAction which) const { return actions_[static_cast<std::size_t>(which)]; }
    void UpdateActions();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void run(StandardEditAction which);

    std::array<QAction*, 5> actions_{};
};

} // namespace vendrok::ui
