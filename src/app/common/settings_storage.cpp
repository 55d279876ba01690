/*
 * Builds a form storage owned by the window and returns it inactive, for the caller to load and
 * save.
 */
#include "app/common/settings_storage.h"

#include "controls/form_storage/form_storage.h"

#include <QWidget>

namespace vendrok::app {

controls::TFormStorage* makeSettingsStorage(QWidget& window, const char* name,
                                            const std::filesystem::path& file, const QString& section,
                                            bool placement)
{
    auto* storage = new controls::TFormStorage(&window);
    storage->setObjectName(QString::fromLatin1(name));
    storage->setIniSection(section);
    storage->SetIniFileName(QString::fromStdString(file.string()));
    storage->setUseRegistry(false);
    // Empty options leave the window's state and position out; with placement the storage's own
    // default options stand.
    if (!placement)
        storage->setOptions({});
    storage->setActive(false);
    return storage;
}

} // namespace vendrok::app
