#include "app/connection/scale_names.h"

#include "platform/file_routines.h"
#include "platform/text_utils.h"

#include <filesystem>

namespace vendrok::app {

QString scaleFileName(const QString& name)
{
    return kScaleFilePrefix + name + QStringLiteral(".ini");
}

std::vector<std::string> scaleFilesIn(const std::string& folder)
{
    std::vector<std::string> files = platform::ListDir(folder, kScaleFileMask.toStdString(), false);
    std::erase_if(files, [&folder](const std::string& file) {
        // A name that is no UTF-8 text could not be named back to read it.
        if (QString::fromStdString(file).toStdString() != file)
            return true;
        std::error_code ec;
        return std::filesystem::is_directory(std::filesystem::path(folder) / file, ec);
    });
    return files;
}

std::string settingsFileAmong(const std::vector<std::string>& files, const QString& name)
{
    const std::string wanted = scaleFileName(name).toStdString();
    const std::string namePart = name.toStdString();
    const std::size_t prefixSize = kScaleFilePrefix.size();
    std::string sameName;
    std::string found;
    for (const std::string& file : files) {
        if (file == wanted)
            return file;
        if (!platform::equalsIgnoreCase(file, wanted))
            continue;
        // The name itself in its own letter case, the prefix or the
        // extension in another: a namesake in another letter case has a
        // file of its own.
        if (file.size() == wanted.size() && file.compare(prefixSize, namePart.size(), namePart) == 0 &&
            (sameName.empty() || file < sameName))
            sameName = file;
        if (found.empty() || file < found)
            found = file;
    }
    return sameName.empty() ? found : sameName;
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
