#pragma once

#include <QString>

#include <filesystem>

class QWidget;

namespace vendrok::controls {
class TFormStorage;
}

namespace vendrok::app {

// A window's settings storage in the INI file, in the section named after the
// window's class. It reads and writes only when the program tells it to.
// Made before the window's controls, it goes after them, so the controls
// still hold their values when it saves last. With placement, the window's
// state and position are kept too.
controls::TFormStorage* makeSettingsStorage(QWidget& window, const char* name,
                                            const std::filesystem::path& file, const QString& section,
                                            bool placement);

} // namespace vendrok::app
