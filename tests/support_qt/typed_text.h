#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace vendrok::test {

// Types the text into the widget one key at a time, as a keyboard gives it:
// QTest's own typing knows only Latin letters, so every other character
// comes as a key without a code that carries the character.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace vendrok::test
