#pragma once

#include "controls/form_storage/published_property.h"

#include <vector>

class QObject;

namespace vendrok::controls {

// The published properties of one object, in the order of their names
// (letter case ignored). Published are the object's Qt properties whose names
// begin with a capital letter (our controls declare them under the names
// settings files use: Value, Text, ItemIndex, ...) and, for Qt's own widgets,
// the same names mapped onto their state (Checked, Caption, Text, Font, ...).
// An absent object gives an empty list.
class TPropInfoList {
public:
    explicit TPropInfoList(const QObject* object);

    int Count() const { return static_cast<int>(items_.size()); }
    const PropInfo& Items(int index) const { return items_[static_cast<std::size_t>(index)]; }
    // The first property whose name equals `name` ignoring letter case, or none.
    const PropInfo* Find(const QString& name) const;

private:
    std::vector<PropInfo> items_;
};

} // namespace vendrok::controls
