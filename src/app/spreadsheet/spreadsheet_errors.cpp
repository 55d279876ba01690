/*
 * Sets the message texts of the export's exceptions; they are fixed except in EFileNotExists,
 * which puts the file name into its text.
 */
#include "app/spreadsheet/spreadsheet_errors.h"

namespace vendrok::app {

EFileNotExists::EFileNotExists(const std::string& fileName)
    : std::runtime_error("File " + fileName + " does not exists")
{
}

ENoDatasetConnected::ENoDatasetConnected() : std::runtime_error("No dataset connected") {}

EDatasetNotActive::EDatasetNotActive() : std::runtime_error("Dataset not active") {}

ENoActiveWorkbook::ENoActiveWorkbook() : std::runtime_error("No active workbook or no active Excel") {}

} // namespace vendrok::app
