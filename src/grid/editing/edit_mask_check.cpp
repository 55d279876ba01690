/*
 * Splits a classic edit mask at its unescaped semicolons, then scans the mask body for a
 * right-fill mark and optional places. The result is a message quoting the mask, or an empty
 * string when neither check objects. An empty mask passes at once.
 */
#include "grid/editing/edit_mask_check.h"

#include <QStringList>

namespace vendrok::grid {

QString EditMaskProblem(const QString& mask)
{
    if (mask.isEmpty()) {
        return {};
    }
    QStringList fields;
    QString field;
    bool escaped = false;
    for (const QChar c : mask) {
        if (escaped) {
            field += c;
            escaped = false;
        } else if (c == u'\\') {
            // The backslash stays in the field so that the second scan can still tell escaped
            // characters from mask codes.
            field += c;
            escaped = true;
        } else if (c == u';') {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.append(field);
    // With three or more fields the last two are settings, and the rest is joined again, so
    // "a;b;0;_" has the body "a;b". Otherwise the first field is the body.
    const QString body = fields.size() > 2 ? fields.mid(0, fields.size() - 2).join(u';') : fields.front();
    // "!" only matters for optional places: it puts their blanks in front.
    bool rightFill = false;
    bool optional = false;
    escaped = false;
    for (const QChar c : body) {
        if (escaped) {
            escaped = false;
        } else if (c == u'\\') {
            escaped = true;
        } else if (c == u'!') {
            rightFill = true;
        } else if (QStringView(u"9lac#").contains(c)) {
            optional = true;
        }
    }
    if (rightFill && optional) {
        return QStringLiteral(
                   "The edit mask \"%1\" puts the blanks of optional places in front (\"!\"), which "
                   "this editor cannot do.")
            .arg(mask);
    }
    if (fields.size() > 2 && fields[fields.size() - 2].trimmed() == QLatin1String("0")) {
        return QStringLiteral(
                   "The edit mask \"%1\" leaves its literal characters out of the value, which this "
                   "editor cannot do.")
            .arg(mask);
    }
    return {};
}

} // namespace vendrok::grid
