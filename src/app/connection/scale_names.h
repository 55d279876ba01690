#pragma once

#include <QString>

#include <string>
#include <vector>

namespace vendrok::app {

// Scale entries and their settings files CAS_NAME_<name>.ini in the program
// folder. A name never holds a character below code 32 nor any of the
// characters  " $ ' , . / : ; \  (the file name must stay a plain name).

inline const QString kScaleFilePrefix = QStringLiteral("CAS_NAME_");
inline const QString kScaleFileMask = QStringLiteral("CAS_NAME_*.ini");
// The entry made when the program folder holds no scale file.
inline const QString kFirstScaleName = QStringLiteral("Весы №1");

QString scaleFileName(const QString& name);
// The names of the folder's files that match the mask; folders, and names
// that are no UTF-8 text, are no settings files.
std::vector<std::string> scaleFilesIn(const std::string& folder);
// The settings file of the scale of that name among such names: the one of
// exactly its name, else the least of those that differ from it only in the
// letter case of the prefix or the extension, else the least of those that
// differ from it only in letter case. Empty when there is none.
std::string settingsFileAmong(const std::vector<std::string>& files, const QString& name);
bool hasForbiddenNameChar(const QString& name);
// Every character below code 32 becomes a blank.
QString CleanScaleName(const QString& text);

} // namespace vendrok::app
