#pragma once

#include <QString>

class QObject;

namespace vendrok::controls {

// Components of a window are the objects below it; their Name is the Qt
// object name. The owner of a component is the window it belongs to (none for
// a window itself).
QObject* componentOwner(const QObject* component);

// The first component below `owner` whose name equals `name` ignoring letter
// case; none for an empty name.
QObject* findOwnedComponent(const QObject* owner, const QString& name);

// The class name without namespaces ("TF_Param" for vendrok::app::TF_Param).
QString plainClassName(const QObject* object);

} // namespace vendrok::controls
