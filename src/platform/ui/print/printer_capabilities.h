#pragma once

#include <QFlags>

namespace vendrok::ui {

// What a print job may ask of the chosen printer besides its pages.
enum TPrinterCapability {
    pcCopies = 0x1,      // prints several copies of one job itself
    pcOrientation = 0x2, // turns the sheet to landscape
    pcCollation = 0x4    // keeps the pages of each copy together
};
Q_DECLARE_FLAGS(TPrinterCapabilities, TPrinterCapability)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPrinterCapabilities)

} // namespace vendrok::ui
