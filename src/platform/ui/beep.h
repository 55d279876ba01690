#pragma once

#include <functional>

namespace vendrok::ui {

// The system beep for a refused key or value.
void beep();

// Tests: beeps go to `sink` instead of the speaker. Returns the one before.
using BeepSink = std::function<void()>;
BeepSink setBeepSink(BeepSink sink);

} // namespace vendrok::ui
