#pragma once

#include "scale/context/app_service_kinds.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QWidget;

namespace vendrok::app {

// One of the main window's file dialogs: what it proposes and what it keeps
// between runs (the last file and the chosen filter, both stored with the
// main window's settings).
class FileDialogSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(int FilterIndex MEMBER FilterIndex)
    Q_PROPERTY(QString Title MEMBER Title)

public:
    FileDialogSettings(QObject* parent, const char* name, bool save, QString fileName, QString filter,
                       QString title);

    bool save;
    QString DefaultExt = QStringLiteral("bdt");
    QString FileName;
    // Description and mask pairs, "|"-separated.
    QString Filter;
    int FilterIndex = 1; // 1-based
    QString Title;
};

// The save and open dialogs of the main window's file commands.
class FileDialogs {
public:
    explicit FileDialogs(QWidget& owner);

    FileDialogSettings& settings(scale::FileDialog dialog) const;

    // Shows the dialog (with title when not empty); the chosen file, or
    // nothing when cancelled.
    std::optional<QString> choose(scale::FileDialog dialog, const QString& title);

    // Test seam: the next choices answer these without showing a dialog.
    static void setNextAnswer(std::optional<QString> answer);

private:
    QWidget& owner_;
    std::array<FileDialogSettings*, 4> dialogs_{};
};

// The class library's filter text ("desc|mask|desc|mask") for Qt's dialogs.
QString qtNameFilters(const QString& filter);

} // namespace vendrok::app
