#pragma once

#include <functional>

namespace vendrok::ui {

// The program's help as a control asks for it by a help context (the folder
// browser's Help button). What the help is, and where its pages lie, is the
// program's to say; until it says so, a request opens nothing.
class ApplicationHelp {
public:
    using Handler = std::function<void(int context)>;

    // Returns the handler that was set before.
    static Handler setHandler(Handler handler);
    // Opens the help of that context; false when the program has no help.
    static bool HelpContext(int context);
};

} // namespace vendrok::ui
