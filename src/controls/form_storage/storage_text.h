#pragma once

#include <QString>

class QObject;

namespace vendrok::platform {
class IniDocument;
}

namespace vendrok::controls {

// Default names of form storage.
// The section of a component: a window's class name; a control's name after
// its window's class name; any other component's name, after its window's
// class name and "." when a window owns it.
QString DefaultSectionOf(const QObject* component);
// The program file's name with ".INI" in place of its extension.
QString DefaultIniFileName();
// "Software\" and the program file's name without its extension.
QString DefaultRegistryKey();

// One value of an open settings file (none open: the fallback, nothing
// written). Texts that begin and end with the same quote are written inside
// one more pair of double quotes, since reading drops one enclosing pair.
QString StorageReadText(const platform::IniDocument* store, const QString& section, const QString& key,
                        const QString& fallback);
void StorageWriteText(platform::IniDocument* store, const QString& section, const QString& key,
                      const QString& value);
// Integers: decimal, or hexadecimal after "0x"; the fallback when missing or
// unreadable.
int StorageReadInt(const platform::IniDocument* store, const QString& section, const QString& key,
                   int fallback);
void StorageWriteInt(platform::IniDocument* store, const QString& section, const QString& key, int value);

// A value kept per screen size: the key with ScreenSizeSuffix first, the
// plain key when that one is empty.
QString StorageReadScreenText(const platform::IniDocument* store, const QString& section, const QString& key);
// Writes the key with the screen's suffix, then the plain key.
void StorageWriteScreenText(platform::IniDocument* store, const QString& section, const QString& key,
                            const QString& value);

} // namespace vendrok::controls
