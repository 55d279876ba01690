#pragma once

#include <stdexcept>
#include <string>

namespace vendrok::app {

// The export's own failures. Their texts are shown to the operator as they
// stand.
class EFileNotExists : public std::runtime_error {
public:
    explicit EFileNotExists(const std::string& fileName);
};

class ENoDatasetConnected : public std::runtime_error {
public:
    ENoDatasetConnected();
};

class EDatasetNotActive : public std::runtime_error {
public:
    EDatasetNotActive();
};

class ENoActiveWorkbook : public std::runtime_error {
public:
    ENoActiveWorkbook();
};

// A workbook that could not be written (folder missing or read-only, disk
// full, a format this program cannot write). The target file is left as it
// was.
class ESpreadsheetWrite : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vendrok::app
