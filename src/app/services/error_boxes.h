#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QMessageBox;

namespace vendrok::app {

// The scale server's error boxes: shown on top of everything without holding
// the program up, each closed by its title when the next one comes (or when
// the program closes).
class ErrorBoxes {
public:
    ~ErrorBoxes();
    void show(const QString& title, const QString& text);
    void close(const QString& title);
    void closeAll();

private:
    QList<QPointer<QMessageBox>> boxes_;
};

} // namespace vendrok::app
