#include "app/connection/scale_names.h"

namespace vendrok::app {

QString scaleFileName(const QString& name)
{
    return kScaleFilePrefix + name + QStringLiteral(".ini");
}

bool hasForbiddenNameChar(const QString& name)
{
    static const QString kForbidden = QStringLiteral("\"$',./:;\\");
    for (const QChar c : name) {
        if (c.unicode() < 32 || kForbidden.contains(c))
            return true;
    }
    return false;
}

QString CleanScaleName(const QString& text)
{
    QString name = text;
    for (QChar& c : name) {
        if (c.unicode() < 32)
            c = QChar(' ');
    }
    return name;
}

} // namespace vendrok::app
