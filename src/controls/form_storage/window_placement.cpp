/*
 * Converts between a Qt window and a placement record whose normal rectangle includes the frame,
 * and keeps that record in a settings section. Writing takes a snapshot of the window and stores
 * it as numbers and comma-separated texts. Reading starts from the same snapshot, overlays what
 * the section holds, fits the rectangle to a present screen and applies it, then sets the window
 * state last. Flags and the two positions have no Qt counterpart, so they travel in a dynamic
 * property of the window.
 */
#include "controls/form_storage/window_placement.h"

#include "controls/form_storage/screen_info.h"
#include "controls/form_storage/storage_text.h"
#include "platform/control_text_routines.h"
#include "platform/number_parse.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace vendrok::controls {

namespace {

// Where a window keeps what Qt has no place for.
constexpr char kPlacementKey[] = "vendrok.placement";

// The classic frame widths of the window manager the files were written for.
constexpr int kBorder = 1;
constexpr int kFrame = 4;
constexpr int kDialogFrame = 3;

// Thickness of the frame on each side, as the distance between the outer and the client rectangle;
// all zero when the two coincide.
QMargins frameMargins(const QWidget* w)
{
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Fixed means that minimum and maximum agree in both width and height, or that the fixed-size hint
// is set; a window fixed in one direction only still counts as sizeable.
bool isSizeable(const QWidget* w)
{
    return w->minimumSize() != w->maximumSize() && !(w->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
}

QString fourNumbers(int a, int b, int c, int d)
{
    return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d);
}

// Word n of a "%d,%d,%d,%d" text, or the fallback when it is no number.
int numberWord(const QString& text, int n, int fallback)
{
    // Words count from 1. Each word falls back on its own, so one unreadable number does not spoil
    // the other three.
    const std::string word = platform::NthWord(n, text.toStdString(), " ,");
    return platform::parseInt32(word).value_or(fallback);
}

} // namespace

WindowPlacement windowPlacementOf(const QWidget* window)
{
    WindowPlacement p;
    const QVariantList kept = window->property(kPlacementKey).toList();
    // The list is the one keepPlacementExtras stores, in the same order. A window without the
    // property yields an empty list and keeps the defaults of WindowPlacement.
    if (kept.size() == 5) {
        p.flags = kept[0].toInt();
        p.minPosition = {kept[1].toInt(), kept[2].toInt()};
        p.maxPosition = {kept[3].toInt(), kept[4].toInt()};
    }
    // Minimised is tested first, so it wins over maximised; a full-screen window is recorded as 1.
    p.showCmd = window->isMinimized() ? 2 : window->isMaximized() ? 3 : 1;
    // In these states geometry() is not the rectangle to return to, so normalGeometry() is taken
    // if it is valid.
    const bool away = window->isMinimized() || window->isMaximized() || window->isFullScreen();
    const QRect client =
        away && window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    p.normal = client.marginsAdded(frameMargins(window));
    return p;
}

void keepPlacementExtras(QWidget* window, const WindowPlacement& placement)
{
    // The order of these five entries must match the indexes read in windowPlacementOf.
    window->setProperty(kPlacementKey,
                        QVariantList{placement.flags, placement.minPosition.x(), placement.minPosition.y(),
                                     placement.maxPosition.x(), placement.maxPosition.y()});
}

void setWindowPlacement(QWidget* window, const WindowPlacement& placement)
{
    keepPlacementExtras(window, placement);
    // Without a valid rectangle only the extras are kept and the window stays where it is.
    if (!placement.normal.isValid())
        return;
    // QWidget::move places the frame's corner while resize sets the client size, so only the size
    // loses the margins. A normal rectangle of 800x600 with margins 4, 23, 4, 4 gives move to its
    // corner and resize to 792x573.
    const QRect client = placement.normal.marginsRemoved(frameMargins(window));
    window->move(placement.normal.topLeft());
    window->resize(client.size());
}

BorderStyle borderStyleOf(const QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags & Qt::FramelessWindowHint)
        return BorderStyle::None;
    const bool sizeable = isSizeable(window);
    // The whole type is compared, since Qt::Tool shares bits with Qt::Popup and Qt::Dialog and a
    // plain bit test would match those too.
    if ((flags & Qt::WindowType_Mask) == Qt::Tool)
        return sizeable ? BorderStyle::SizeToolWin : BorderStyle::ToolWindow;
    if (sizeable)
        return BorderStyle::Sizeable;
    // Reached only with a fixed size: a sizeable QDialog has already been reported as Sizeable.
    return qobject_cast<const QDialog*>(window) ? BorderStyle::Dialog : BorderStyle::Single;
}

QPoint borderMaxPosition(BorderStyle style)
{
    switch (style) {
    case BorderStyle::Single:
    case BorderStyle::ToolWindow:
        return {-kBorder, -kBorder};
    case BorderStyle::Sizeable:
    case BorderStyle::SizeToolWin:
        return {-kFrame, -kFrame};
    case BorderStyle::Dialog:
        return {-kDialogFrame, -kDialogFrame};
    case BorderStyle::None:
        break;
    }
    return {0, 0};
}

// Picks the screen whose available area holds the rectangle's centre, otherwise the one with the
// largest overlap, otherwise the primary screen. On an area of 1920x1040 at 0,0, a rectangle of
// 800x600 at 2000,100 that meets no screen comes back at 1120,100.
QRect onVisibleScreen(const QRect& rect)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return rect;
    const QScreen* best = nullptr;
    long long bestArea = 0;
    for (const QScreen* screen : screens) {
        const QRect common = screen->availableGeometry().intersected(rect);
        // Widened before multiplying, so that the area cannot overflow int. Rectangles that do not
        // meet give 0 and never beat bestArea.
        const long long area = static_cast<long long>(common.width()) * common.height();
        if (screen->availableGeometry().contains(rect.center()) || area > bestArea) {
            best = screen;
            bestArea = area;
            if (screen->availableGeometry().contains(rect.center()))
                break;
        }
    }
    const QRect area = (best ? best : QGuiApplication::primaryScreen())->availableGeometry();
    // Shrinking comes first: it keeps the upper bound of each clamp below from dropping under the
    // lower one, which std::clamp requires.
    const int width = std::min(rect.width(), area.width());
    const int height = std::min(rect.height(), area.height());
    const int left = std::clamp(rect.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(rect.top(), area.top(), area.top() + area.height() - height);
    return {left, top, width, height};
}

void WriteWindowPlacement(QWidget* form, platform::IniDocument* store, const QString& section)
{
    const WindowPlacement p = windowPlacementOf(form);
    StorageWriteInt(store, section, QStringLiteral("Flags"), p.flags);
    StorageWriteInt(store, section, QStringLiteral("ShowCmd"), p.showCmd);
    StorageWriteInt(store, section, QStringLiteral("PixelsPerInch"), screenPixelsPerInch());
    StorageWriteScreenText(
        store, section, QStringLiteral("MinMaxPos"),
        fourNumbers(p.minPosition.x(), p.minPosition.y(), p.maxPosition.x(), p.maxPosition.y()));
    // Right and bottom lie just past the rectangle.
    StorageWriteScreenText(store, section, QStringLiteral("NormPos"),
                           fourNumbers(p.normal.left(), p.normal.top(), p.normal.left() + p.normal.width(),
                                       p.normal.top() + p.normal.height()));
}

void ReadWindowPlacement(QWidget* form, const platform::IniDocument* store, const QString& section,
                         bool loadState, bool loadPosition)
{
    // With neither part wanted the window is not touched, not even repainted.
    if (!loadState && !loadPosition)
        return;
    WindowPlacement p = windowPlacementOf(form);

    if (loadPosition) {
        // Tells whether the section holds a usable position; either MinMaxPos or NormPos is
        // enough. Flags alone do not count, and the values read into p take effect only through
        // setWindowPlacement.
        bool found = false;
        p.flags = StorageReadInt(store, section, QStringLiteral("Flags"), p.flags);
        const QString minMax = StorageReadScreenText(store, section, QStringLiteral("MinMaxPos"));
        if (!minMax.isEmpty()) {
            found = true;
            p.minPosition = {numberWord(minMax, 1, 0), numberWord(minMax, 2, 0)};
            p.maxPosition = {numberWord(minMax, 3, 0), numberWord(minMax, 4, 0)};
        }
        const QString norm = StorageReadScreenText(store, section, QStringLiteral("NormPos"));
        // The present frame rectangle stands in for a missing NormPos and for each unreadable word
        // of it. The text "100,80,900,680" gives a rectangle of 800x600 at 100,80.
        int left = form->x();
        int top = form->y();
        int right = form->x() + form->frameGeometry().width();
        int bottom = form->y() + form->frameGeometry().height();
        if (!norm.isEmpty()) {
            found = true;
            left = numberWord(norm, 1, left);
            top = numberWord(norm, 2, top);
            right = numberWord(norm, 3, right);
            bottom = numberWord(norm, 4, bottom);
        }
        // Pixel positions saved at another screen resolution are dropped. A section without the
        // entry counts as matching, because the present value is the default.
        if (StorageReadInt(store, section, QStringLiteral("PixelsPerInch"), screenPixelsPerInch()) !=
            screenPixelsPerInch())
            found = false;
        if (found) {
            // A window of fixed size takes only the saved corner and keeps its present size.
            if (!isSizeable(form)) {
                right = left + form->frameGeometry().width();
                bottom = top + form->frameGeometry().height();
            }
            // A width of zero or less leaves the whole placement unapplied. A height of zero or
            // less becomes 0, which makes the rectangle invalid, so setWindowPlacement then keeps
            // just the extras.
            if (right > left) {
                p.normal = onVisibleScreen(QRect(left, top, right - left, std::max(bottom - top, 0)));
                setWindowPlacement(form, p);
            }
        }
    }

    if (loadState) {
        Qt::WindowStates state = Qt::WindowNoState;
        // A missing ShowCmd reads as 0 and, like each value not listed, ends in the normal state,
        // so a window that was maximised before the call does not stay so.
        switch (StorageReadInt(store, section, QStringLiteral("ShowCmd"), 0)) {
        case 2:
        case 6:
        case 7:
            state = Qt::WindowMinimized;
            break;
        case 3:
            state = Qt::WindowMaximized;
            break;
        default:
            break;
        }
        form->setWindowState(state);
    }
    form->update();
}

} // namespace vendrok::controls
