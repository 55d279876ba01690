#pragma once

#include <QObject>
#include <Qt>

// Enumerations that more than one control publishes. Their value names are
// what settings files hold, so they keep the names the controls were designed
// with. Qt allows one meta-object per namespace: add shared enumerations here.
namespace vendrok {
namespace ui {
Q_NAMESPACE

// Horizontal alignment of a control's text.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

// The Qt alignment flag of an alignment; mirrored for right-to-left text.
Qt::Alignment toQtAlignment(TAlignment a, bool rightToLeft = false);

} // namespace ui
} // namespace vendrok
