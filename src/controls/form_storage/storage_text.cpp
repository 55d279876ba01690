/*
 * Derives the default names of form storage and moves single values between QString and an
 * IniDocument, whose texts are std::string in UTF-8. The integer and text functions accept a null
 * document, and the per-screen pair is built on the text functions, so it does too.
 */
#include "controls/form_storage/storage_text.h"

#include "controls/form_storage/component_names.h"
#include "controls/form_storage/screen_info.h"
#include "platform/ini_document.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

namespace vendrok::controls {

namespace {

std::string u8(const QString& text)
{
    return text.toStdString();
}

QString programBaseName()
{
    // Only the last extension is dropped: "tool.2.exe" gives "tool.2". Without an application
    // object the name is empty, and the INI name becomes just ".INI".
    return QCoreApplication::instance()
               ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
               : QString();
}

} // namespace

QString DefaultSectionOf(const QObject* component)
{
    if (!component)
        return QString();
    if (auto widget = qobject_cast<const QWidget*>(component)) {
        if (widget->isWindow())
            return plainClassName(widget);
        // No separator is put between the two names: for a window class name MainForm, the control
        // edit1 gets "MainFormedit1", whereas a non-widget timer1 owned by that window gets
        // "MainForm.timer1".
        return widget->parentWidget() ? plainClassName(widget->window()) + widget->objectName()
                                      : widget->objectName();
    }
    const auto owner = qobject_cast<const QWidget*>(component->parent());
    if (owner && owner->isWindow())
        return QStringLiteral("%1.%2").arg(plainClassName(owner), component->objectName());
    return component->objectName();
}

QString DefaultIniFileName()
{
    return programBaseName() + QStringLiteral(".INI");
}

QString DefaultRegistryKey()
{
    return QStringLiteral("Software\\") + programBaseName();
}

QString StorageReadText(const platform::IniDocument* store, const QString& section, const QString& key,
                        const QString& fallback)
{
    if (!store)
        return fallback;
    return QString::fromStdString(store->readString(u8(section), u8(key), u8(fallback)));
}

void StorageWriteText(platform::IniDocument* store, const QString& section, const QString& key,
                      const QString& value)
{
    if (!store)
        return;
    // The length test comes first, so front and back are never called on an empty text and a lone
    // quote is not taken for a pair. A value 'a' is written as "'a'".
    const bool quoted = value.size() >= 2 &&
                        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
                        value.back() == value.front();
    store->writeString(u8(section), u8(key),
                       u8(quoted ? QLatin1Char('"') + value + QLatin1Char('"') : value));
}

int StorageReadInt(const platform::IniDocument* store, const QString& section, const QString& key,
                   int fallback)
{
    return store ? store->readInteger(u8(section), u8(key), fallback) : fallback;
}

void StorageWriteInt(platform::IniDocument* store, const QString& section, const QString& key, int value)
{
    if (store)
        store->writeInteger(u8(section), u8(key), value);
}

QString StorageReadScreenText(const platform::IniDocument* store, const QString& section, const QString& key)
{
    const QString own = StorageReadText(store, section, key + ScreenSizeSuffix(), QString());
    // An empty value under the suffixed key counts as missing, so it cannot hide a filled plain
    // key.
    return own.isEmpty() ? StorageReadText(store, section, key, QString()) : own;
}

void StorageWriteScreenText(platform::IniDocument* store, const QString& section, const QString& key,
                            const QString& value)
{
    StorageWriteText(store, section, key + ScreenSizeSuffix(), value);
    // The plain key thus holds the value written last on any screen size, which a size without an
    // entry of its own then starts from.
    StorageWriteText(store, section, key, value);
}

} // namespace vendrok::controls
