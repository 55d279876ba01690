#pragma once

#include <QString>

namespace vendrok::app {

// Scale entries and their settings files CAS_NAME_<name>.ini in the program
// folder. A name never holds a character below code 32 nor any of the
// characters  " $ ' , . / : ; \  (the file name must stay a plain name).

inline const QString kScaleFilePrefix = QStringLiteral("CAS_NAME_");
inline const QString kScaleFileMask = QStringLiteral("CAS_NAME_*.ini");
// The entry made when the program folder holds no scale file.
inline const QString kFirstScaleName = QStringLiteral("Весы №1");

QString scaleFileName(const QString& name);
bool hasForbiddenNameChar(const QString& name);
// Every character below code 32 becomes a blank.
QString CleanScaleName(const QString& text);

} // namespace vendrok::app
