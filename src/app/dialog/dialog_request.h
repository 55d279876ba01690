#pragma once

#include "scale/context/app_service_kinds.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace vendrok::app {

// One call of the program-wide dialog: what it shows and where.
struct DialogRequest {
    QString title;
    QString text; // lines break at each carriage return
    scale::DialogIcon icon = scale::DialogIcon::Warning;
    scale::DialogButtons buttons = scale::DialogButtons::Ok;
    bool centredText = false;
    QPointer<QWidget> centreOn; // none: the middle of the screen
};

} // namespace vendrok::app
