/*
 * Words the delete question and asks it in a modal box that blocks until answered.
 */
#include "grid/core/delete_confirmation.h"

#include <QMessageBox>
#include <QString>

namespace vendrok::grid {

const char* deleteRowsQuestion(std::size_t selectedRows)
{
    // Counts 0 and 1 share the singular text; 2 is the first plural.
    return selectedRows >= 2 ? "Delete all selected records?" : "Delete record?";
}

bool askInConfirmationBox(QWidget& grid, const std::string& question)
{
    return QMessageBox::question(&grid, QString(), QString::fromStdString(question),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace vendrok::grid
