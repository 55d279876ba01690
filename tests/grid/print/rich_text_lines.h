#pragma once

#include "grid/print/out_of_resources_error.h"
#include "grid/print/rich_edit_strings.h"

#include <QBuffer>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <string>

namespace vendrok::test {

// Lines written as UTF-8 literals.
inline QStringList lines(std::initializer_list<const char*> utf8)
{
    QStringList out;
    for (const char* line : utf8)
        out.append(QString::fromUtf8(line));
    return out;
}

// The list loads the bytes as a stream.
inline void load(grid::TRichEditStrings& strings, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    strings.LoadFromStream(buffer);
}

// The text of the list's error the call raises; empty when it raises none.
inline std::string errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const grid::OutOfResourcesError& e) {
        return e.what();
    }
    return {};
}

} // namespace vendrok::test
