#pragma once

#include "controls/edits/custom_num_edit.h"

namespace vendrok::controls {

// The numeric edit of prices and tares: no button, and by default the
// locale's currency format.
class TCurrencyEdit : public TCustomNumEdit {
    Q_OBJECT

public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);

    // ",0.00" with the locale's currency decimals and string, for positive
    // and negative values ("%s;-%s").
    QString DefaultFormatText() const override;
};

} // namespace vendrok::controls
