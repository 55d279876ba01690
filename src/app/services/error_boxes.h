#pragma once

#include "scale/context/app_service_kinds.h"

#include <QPointer>
#include <QString>

#include <map>

class QMessageBox;

namespace vendrok::app {

// The scale server's error boxes: shown on top of everything without holding
// the program up, each closed through the handle show gave for it when the
// next one comes (or when the program closes). Two boxes of the same title
// are two boxes: closing one leaves the other.
class ErrorBoxes {
public:
    ~ErrorBoxes();
    scale::ErrorBoxHandle show(const QString& title, const QString& text);
    void close(scale::ErrorBoxHandle box);
    void closeAll();

private:
    void forgetClosed();

    std::map<scale::ErrorBoxHandle, QPointer<QMessageBox>> boxes_;
    scale::ErrorBoxHandle lastHandle_ = scale::kNoErrorBox;
};

} // namespace vendrok::app
