#pragma once

class QWidget;

namespace vendrok::ui {
class Timer;
} // namespace vendrok::ui

namespace vendrok::app {

class Program;

// A tick of an editor's debounce (the load or preview that follows the
// operator's clicks and changes) finds the operator elsewhere: a scale command
// runs (its link waits let the window's events in), or a question or another
// window shows over the editor. A load then would replace the record or the
// text the question is about ("Да" would write what was loaded, not what the
// operator typed) or run a scale command under the question. The debounce is
// stopped and started again, so the load comes a debounce after the operator
// is back. True when it waits so.
bool debounceWaits(Program& program, const QWidget& editor, ui::Timer& debounce);

} // namespace vendrok::app
