#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace vendrok::test {

// The file of DejaVu Sans Mono (Book) wherever fontconfig finds it; empty
// when the family is not installed.
QString testFontFile();

// A monospace font loaded from its file, so that rendering does not depend on
// the machine's font substitution. Full hinting makes every advance a whole
// pixel, so expected positions in the tests are plain multiples. Without the
// family the tests cannot measure anything: they stop at once.
inline QFont testFont(int pixelSize = 13)
{
    static const QString family = [] {
        const QString file = testFontFile();
        const int id = file.isEmpty() ? -1 : QFontDatabase::addApplicationFont(file);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            qFatal("The test font DejaVu Sans Mono was not found (fonts-dejavu-core)");
        return families.first();
    }();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace vendrok::test
