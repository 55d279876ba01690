/*
 * Carries named byte formats between the grid and Qt's application clipboard.
 */
#include "grid/clipboard/clipboard_port.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vendrok::grid {

void QtClipboardPort::put(const std::vector<std::pair<std::string, std::string>>& formats)
{
    auto* mime = new QMimeData;
    for (const auto& [format, bytes] : formats)
        mime->setData(QString::fromStdString(format),
                      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of the object and replaces its former content, so the formats
    // must travel together in one call.
    QGuiApplication::clipboard()->setMimeData(mime);
}

std::optional<std::string> QtClipboardPort::get(std::string_view format) const
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const QString name = QString::fromUtf8(format.data(), static_cast<qsizetype>(format.size()));
    // A missing format gives nullopt, while one present without data gives an empty string.
    if (mime == nullptr || !mime->hasFormat(name))
        return std::nullopt;
    const QByteArray bytes = mime->data(name);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace vendrok::grid
