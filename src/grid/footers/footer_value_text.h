#pragma once

#include "grid/clipboard/clipboard_grid.h"

#include <string>

namespace vendrok::platform {
class DataSet;
class Field;
} // namespace vendrok::platform

namespace vendrok::grid {

class TDBSumCollection;

// What a footer cell is set to show.
struct FooterDefinition {
    TFooterValueType valueType = fvtNon;
    std::string fieldName;       // empty: the column's field, for sums and averages
    std::string columnFieldName; // the column's own field
    std::string value;           // the text of a static footer
};

// The text of a footer cell: a sum or average formatted by its field's type
// ("0" without a data set, field or matching sum, and for types that carry no
// amount), a count, the current record's display text of a field, a fixed
// text, or nothing. A field value footer naming a field the data set lacks
// throws the data set's field-not-found error.
std::string FooterValueText(const FooterDefinition& footer, const platform::DataSet* dataSet,
                            const TDBSumCollection& sums);

// A sum or an average as its field shows amounts: integers whole unless the
// field has a display format, floats and currency by that format, else
// currency in the locale's currency format and floats in the general one;
// "0" for a field of another type.
std::string FooterAmountText(const platform::Field& field, double value);

// An amount in the locale's currency format (its decimals, grouping and the
// currency string where the locale puts it).
std::string currencyText(double value);

} // namespace vendrok::grid
