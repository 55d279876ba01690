#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace vendrok::platform {
class IniDocument;
}

namespace vendrok::controls {

// What the window manager knows of a window's placement: the flags, the show
// command (1 normal, 2 minimised, 3 maximised, 0 hidden), the minimised and
// maximised positions and the normal rectangle with its frame. Qt keeps only
// the state and the rectangle; the rest is kept with the window.
struct WindowPlacement {
    int flags = 0;
    int showCmd = 1;
    QPoint minPosition{-1, -1};
    QPoint maxPosition{-1, -1};
    QRect normal;
};

WindowPlacement windowPlacementOf(const QWidget* window);
// Keeps the flags and positions and moves the window to the normal
// rectangle; the window's state stays as it is.
void setWindowPlacement(QWidget* window, const WindowPlacement& placement);
// Keeps the flags and positions only.
void keepPlacementExtras(QWidget* window, const WindowPlacement& placement);

// Border styles as settings files know them.
enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
BorderStyle borderStyleOf(const QWidget* window);

// The maximised position a window's border calls for: its frame widths
// negated, so that the frame lies off the screen when maximised.
QPoint borderMaxPosition(BorderStyle style);

// A rectangle moved (and shrunk when it must) to lie on a screen: a placement
// saved on a larger screen, or on one that is gone, comes back visible.
QRect onVisibleScreen(const QRect& rect);

// "Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos" and "NormPos" of a window.
void WriteWindowPlacement(QWidget* form, platform::IniDocument* store, const QString& section);
void ReadWindowPlacement(QWidget* form, const platform::IniDocument* store, const QString& section,
                         bool loadState, bool loadPosition);

} // namespace vendrok::controls
