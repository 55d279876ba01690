#pragma once

#include <QFlags>

namespace vendrok::grid {

// The clipboard actions the grid's keys may run; none by default.
enum TDBGridExEditAction {
    geaCutEx = 0x1,
    geaCopyEx = 0x2,
    geaPasteEx = 0x4,
    geaDeleteEx = 0x8,
    geaSelectAllEx = 0x10
};
Q_DECLARE_FLAGS(TDBGridExEditActions, TDBGridExEditAction)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridExEditActions)

} // namespace vendrok::grid
