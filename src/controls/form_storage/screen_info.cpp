/*
 * Reads the primary screen's density and size from Qt at each call, with a fixed answer when there
 * is no screen.
 */
#include "controls/form_storage/screen_info.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace vendrok::controls {

int screenPixelsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

QString ScreenSizeSuffix()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A default QSize is -1 by -1, so without a screen the suffix is "(-1x-1)".
    const QSize size = screen ? screen->size() : QSize();
    return QStringLiteral("(%1x%2)").arg(size.width()).arg(size.height());
}

} // namespace vendrok::controls
