#pragma once

#include "controls/form_storage/form_storage.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QWidget>

namespace vendrok::test {

// A window that keeps its placement and one edit's text, its storage made
// first and hooked once the controls exist, as the program's windows do.
class TF_Placed : public QWidget {
    Q_OBJECT

public:
    explicit TF_Placed(const QString& file,
                       controls::TFormPlacement::TPlacementOptions options =
                           controls::TFormPlacement::TPlacementOptions(controls::TFormPlacement::fpState) |
                           controls::TFormPlacement::fpPosition)
    {
        FormStorage1 = new controls::TFormStorage(this);
        FormStorage1->SetIniFileName(file);
        FormStorage1->setOptions(options);
        Edit1 = new QLineEdit(this);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit2 = new QLineEdit(this);
        Edit2->setObjectName(QStringLiteral("Edit2"));
        FormStorage1->StoredProps().Add(QStringLiteral("Edit1.Text"));
        FormStorage1->Loaded();
    }

    // The window's own answer to a close request.
    bool refuseClose = false;

    controls::TFormStorage* FormStorage1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (refuseClose)
            e->ignore();
        else
            e->accept();
    }
};

} // namespace vendrok::test
