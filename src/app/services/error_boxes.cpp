#include "app/services/error_boxes.h"

#include <QMessageBox>

namespace vendrok::app {

ErrorBoxes::~ErrorBoxes()
{
    for (const auto& box : boxes_)
        delete box.data();
}

void ErrorBoxes::show(const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("ErrorBox"));
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    boxes_.removeAll(nullptr);
    boxes_.append(box);
}

void ErrorBoxes::close(const QString& title)
{
    for (const auto& box : boxes_) {
        if (box && box->windowTitle() == title)
            box->close();
    }
    boxes_.removeAll(nullptr);
}

void ErrorBoxes::closeAll()
{
    for (const auto& box : boxes_) {
        if (box)
            box->close();
    }
    boxes_.removeAll(nullptr);
}

} // namespace vendrok::app
