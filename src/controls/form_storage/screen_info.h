#pragma once

#include <QString>

namespace vendrok::controls {

// The screen's pixels per inch (the primary screen's logical resolution,
// 96 when there is no screen).
int screenPixelsPerInch();

// "(<width>x<height>)" of the primary screen in pixels: placement keys carry
// it so that each screen size keeps a placement of its own.
QString ScreenSizeSuffix();

} // namespace vendrok::controls
