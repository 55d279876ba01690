#pragma once

#include <QString>

#include <functional>

class QEvent;
class QInputMethodEvent;
class QWidget;

namespace vendrok::ui {

// What the input method is composing in a cell editor. A composition still
// open when the editor loses the focus is finished into the editor's text,
// so the grid gets it with the rest of the cell, instead of being dropped
// by the input method or left shown in a control that no longer composes.
class OpenComposition {
public:
    // Whether an input-method event that would change the text (a commit,
    // or the start of a composition) is refused because `mayChange` says
    // the cell cannot change; it is then taken and nothing composed stays.
    bool refused(QInputMethodEvent& event, const std::function<bool()>& mayChange);
    // After the editor took an input-method event.
    void follow(const QInputMethodEvent& event);
    // On the editor's events: the focus about to go elsewhere, or gone
    // (another control, another window); other events are not looked at.
    void focusLeaving(QWidget& editor, const QEvent& event);
    bool open() const { return !preedit_.isEmpty(); }

private:
    // The input method commits first, while it still serves the editor;
    // what it does not commit the editor commits itself, and the input
    // method is told to drop it.
    void finish(QWidget& editor);

    QString preedit_;
};

} // namespace vendrok::ui
