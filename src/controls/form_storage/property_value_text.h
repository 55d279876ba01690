#pragma once

#include "controls/form_storage/published_property.h"

#include <QString>
#include <QVariant>

class QObject;

namespace vendrok::controls {

// The text a property's current value is stored as, by its kind: integers in
// decimal, enumerations by value name, sets as "[a,b]", floats in the general
// format with all the type's digits and "." as decimal mark, characters as
// themselves. Object and unstored kinds have no text here.
QString propertyValueText(const PropInfo& property, const QObject* instance);

// Applies a stored text to the property by its kind. A text that does not
// fit leaves the property as it is, except that an integer that is no number
// becomes 0.
void applyPropertyText(const PropInfo& property, QObject* instance, const QString& text);

// A variant as text: empty for none, "True"/"False", decimal integers, floats
// in the general format with the program's decimal separator. Throws
// StorageError for a value that has no text form.
QString variantText(const QVariant& value);

} // namespace vendrok::controls
