/*
 * Runs a drag in three stages that share the state set at the press. mouseDown() fixes the drag
 * kind, the press point and the limits; mouseMove() shifts just a rubber-band line; and release
 * and Esc both end in StopSizing(), where the neighbouring control is resized. Positions are in
 * the splitter's own coordinates, which works because it stays put until the drag ends. The
 * alignments decide whether a drag is possible at all, so the setters refresh the cursor.
 */
#include "controls/splitter/ex_splitter.h"

#include "platform/ui/align.h"
#include "platform/ui/canvas.h"
#include "platform/ui/error_reporter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRubberBand>
#include <QToolTip>

#include <algorithm>

namespace vendrok::controls {

namespace {

bool isEdge(ui::TAlign a)
{
    return a == ui::alTop || a == ui::alBottom || a == ui::alLeft || a == ui::alRight;
}

bool isTopOrBottom(ui::TAlign a)
{
    return a == ui::alTop || a == ui::alBottom;
}

bool isLeftOrRight(ui::TAlign a)
{
    return a == ui::alLeft || a == ui::alRight;
}

bool isNoneOrClient(ui::TAlign a)
{
    return a == ui::alNone || a == ui::alClient;
}

// The width of a new splitter along its parent's edge, and its thickness.
constexpr int newLength = 185;
constexpr int newThickness = 3;

} // namespace

TExSplitter::TExSplitter(QWidget* parent) : ui::CustomControl(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(newLength, newThickness);
}

TExSplitter::~TExSplitter()
{
    if (dragging_)
        qApp->removeEventFilter(this);
    // The line is a child of the window, so it would outlive the splitter. If the window went
    // first, the QPointer is null and the delete does nothing.
    delete line_;
}

// ---- properties

void TExSplitter::setControlFirst(QWidget* control)
{
    controlFirst_ = control == this || (control && control->isWindow()) ? nullptr : control;
    // The drag kind depends on both controls, so the cursor may have to change.
    updateCursor();
}

void TExSplitter::setControlSecond(QWidget* control)
{
    controlSecond_ = control == this || (control && control->isWindow()) ? nullptr : control;
    updateCursor();
}

void TExSplitter::setAlign(ui::TAlign align)
{
    const bool wasEdge = isEdge(align_);
    align_ = align;
    // The thickness is set on the way from no edge to an edge. A change between two edges keeps
    // the present size.
    if (!wasEdge) {
        if (isTopOrBottom(align))
            resize(width(), newThickness);
        else if (isLeftOrRight(align))
            resize(newThickness, height());
    }
    // Looks for a neighbour only while neither control is set, so an explicit choice is never
    // overwritten.
    if (!controlFirst_ && !controlSecond_ && parentWidget() != nullptr) {
        // The control just outside the splitter on its aligned side.
        QPoint probe;
        switch (align) {
        case ui::alTop:
            probe = QPoint(x(), y() - 1);
            break;
        case ui::alBottom:
            probe = QPoint(x(), y() + height());
            break;
        case ui::alLeft:
            probe = QPoint(x() - 1, y());
            break;
        case ui::alRight:
            probe = QPoint(x() + width(), y());
            break;
        default:
            // A point outside the parent's area, meant to hit no child.
            probe = QPoint(-1, -1);
        }
        for (QObject* child : parentWidget()->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w != nullptr && w != this && !w->isWindow() && w->geometry().contains(probe)) {
                setControlFirst(w);
                break;
            }
        }
    }
    updateCursor();
}

void TExSplitter::setBevelInner(TBevelCut bevel)
{
    bevelInner_ = bevel;
    update();
}

void TExSplitter::setBevelOuter(TBevelCut bevel)
{
    bevelOuter_ = bevel;
    update();
}

void TExSplitter::setBevelWidth(int width)
{
    // Zero or negative widths become 1.
    bevelWidth_ = std::max(1, width);
    update();
}

void TExSplitter::setBorderStyle(TBorderStyle style)
{
    borderStyle_ = style;
    update();
}

void TExSplitter::setColor(ui::Color color)
{
    color_ = color;
    update();
}

void TExSplitter::setLimitOffset(int limit)
{
    topLeftLimit_ = limit;
    bottomRightLimit_ = limit;
}

// ---- the drag

int TExSplitter::dragKind() const
{
    if (!controlFirst_)
        return 0;
    const ui::TAlign a = ui::alignOf(controlFirst_);
    const ui::TAlign b = ui::alignOf(controlSecond_);
    int kind = 0;
    // Odd kinds resize the first control and even kinds the second, which StopSizing() relies on.
    // A first control at the left, a client second and a splitter aligned left give 3; the same
    // pair with the splitter aligned to the top gives 0.
    if (isTopOrBottom(a) && isNoneOrClient(b))
        kind = 1;
    else if (a == ui::alClient && isTopOrBottom(b))
        kind = 2;
    else if (isLeftOrRight(a) && isNoneOrClient(b))
        kind = 3;
    else if (a == ui::alClient && isLeftOrRight(b))
        kind = 4;
    if ((kind == 1 || kind == 3) && align_ != a)
        return 0;
    if ((kind == 2 || kind == 4) && align_ != b)
        return 0;
    return kind;
}

void TExSplitter::updateCursor()
{
    // During a drag the kind fixed at the press counts, so a change of alignment does not alter
    // the cursor midway.
    switch (dragging_ ? kind_ : dragKind()) {
    case 1:
    case 2:
        setCursor(Qt::SplitVCursor);
        break;
    case 3:
    case 4:
        setCursor(Qt::SplitHCursor);
        break;
    default:
        unsetCursor();
    }
}

// Reads the kind stored by mouseDown(), so it describes the current or latest drag and not the
// present alignments.
bool TExSplitter::horizontal() const
{
    return kind_ == 1 || kind_ == 2;
}

int TExSplitter::thickness() const
{
    return horizontal() ? height() : width();
}

void TExSplitter::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos, bool doubleClick)
{
    ui::CustomControl::mouseDown(button, shift, pos, doubleClick);
    // A second press during a drag is ignored, and without a parent there are no limits to
    // measure.
    if (button != Qt::LeftButton || dragging_ || parentWidget() == nullptr)
        return;
    kind_ = dragKind();
    updateCursor();
    if (kind_ == 0)
        return;
    dragging_ = true;
    // Esc ends the drag, and no hint shows meanwhile.
    qApp->installEventFilter(this);
    QToolTip::hideText();
    pressPos_ = pos;
    const QWidget* parent = parentWidget();
    // The limits are converted once, at the press. For a splitter at y = 100 in a parent 400 high
    // with limits of 20, they become 20 - 100 = -80 and 380 - 100 = 280.
    topLeft_ = mapFrom(parent, QPoint(topLeftLimit_, topLeftLimit_));
    bottomRight_ =
        mapFrom(parent, QPoint(parent->width() - bottomRightLimit_, parent->height() - bottomRightLimit_));
    // The line belongs to the window so that it can lie over the neighbouring controls. It is made
    // anew if the splitter has moved to another window.
    if (!line_ || line_->parentWidget() != window()) {
        delete line_;
        line_ = new QRubberBand(QRubberBand::Line, window());
        line_->setObjectName(QStringLiteral("SplitterLine"));
    }
    // Clearing the flag makes moveLine() place the line even if it is where the last drag left it.
    lineShown_ = false;
    moveLine(QPoint(width() / 2, height() / 2));
}

// Subtracting the press point turns the pointer position into the splitter's new edge. With limits
// -80 and 280, a height of 3 and a press at y = 1, a pointer at -90 becomes -79 and one at 300
// becomes 278. Both axes are clamped, but the result reports the one being dragged.
bool TExSplitter::clampToLimits(int& x, int& y) const
{
    int nx = x;
    int ny = y;
    if (nx - pressPos_.x() < topLeft_.x())
        nx = topLeft_.x() + pressPos_.x();
    if (nx - pressPos_.x() + width() > bottomRight_.x())
        nx = bottomRight_.x() - width() + pressPos_.x();
    if (ny - pressPos_.y() < topLeft_.y())
        ny = topLeft_.y() + pressPos_.y();
    if (ny - pressPos_.y() + height() > bottomRight_.y())
        ny = bottomRight_.y() - height() + pressPos_.y();
    const bool changed = horizontal() ? ny != y : nx != x;
    x = nx;
    y = ny;
    return changed;
}

void TExSplitter::mouseMove(Qt::KeyboardModifiers shift, QPoint pos)
{
    ui::CustomControl::mouseMove(shift, pos);
    if (!dragging_)
        return;
    int x = pos.x();
    int y = pos.y();
    bool allow = true;
    emit OnPosChanging(x, y, allow);
    // A refused move shows the no-drop cursor until a move is allowed again.
    const bool noDrop = !allow || clampToLimits(x, y);
    // The cursor is touched only when the state changes, not at every move.
    if (noDrop != noDrop_) {
        noDrop_ = noDrop;
        if (noDrop)
            setCursor(Qt::ForbiddenCursor);
        else
            updateCursor();
    }
    // A move stopped by the limits still shows the line, at the limit. The position passed on is
    // the splitter's centre.
    if (allow)
        moveLine(QPoint(x - pressPos_.x() + width() / 2, y - pressPos_.y() + height() / 2));
}

void TExSplitter::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    ui::CustomControl::mouseUp(button, shift, pos);
    if (button == Qt::LeftButton)
        StopSizing(pos.x(), pos.y(), true);
}

bool TExSplitter::eventFilter(QObject* watched, QEvent* e)
{
    if (dragging_) {
        if (e->type() == QEvent::ToolTip)
            return true;
        // The filter sits on the application, so Esc is caught whichever widget has the focus.
        // Swallowing it keeps the key from also closing a dialog, for example.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            ui::guarded([this] { StopSizing(0, 0, false); });
            return true;
        }
    }
    return ui::CustomControl::eventFilter(watched, e);
}

void TExSplitter::moveLine(QPoint pos)
{
    // The line moves along one axis; the other coordinate is pinned.
    if (horizontal())
        pos.setX(0);
    else
        pos.setY(0);
    const QWidget* parent = parentWidget();
    const QRect area(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    QPoint screen = mapToGlobal(pos);
    screen.setX(std::clamp(screen.x(), area.left(), area.right()));
    screen.setY(std::clamp(screen.y(), area.top(), area.bottom()));
    // Nothing is redrawn unless the line moved along the drag axis.
    if (lineShown_ && (horizontal() ? screen.y() == lastLine_.y() : screen.x() == lastLine_.x()))
        return;
    lastLine_ = screen;
    lineShown_ = true;
    // Two pixels thinner than the splitter but at least 2: a thickness of 3 gives 2, one of 10
    // gives 8.
    const int pen = std::max(2, thickness() - 2);
    QWidget* form = window();
    const QPoint origin = mapTo(form, QPoint(0, 0));
    const QPoint at = form->mapFromGlobal(screen);
    line_->setGeometry(horizontal() ? QRect(origin.x(), at.y() - pen / 2, width(), pen)
                                    : QRect(at.x() - pen / 2, origin.y(), pen, height()));
    line_->show();
    line_->raise();
}

void TExSplitter::hideLine()
{
    if (line_)
        line_->hide();
    lineShown_ = false;
}

QRect TExSplitter::lineGeometry() const
{
    return line_ && line_->isVisible() ? line_->geometry() : QRect();
}

void TExSplitter::StopSizing(int x, int y, bool apply)
{
    // Makes a release without a drag, or one after Esc, harmless.
    if (!dragging_)
        return;
    bool allow = true;
    // The final position is offered to the handler once more; a cancelled drag asks nobody.
    if (apply)
        emit OnPosChanging(x, y, allow);
    const QPoint shownAt = mapFromGlobal(lastLine_);
    hideLine();
    noDrop_ = false;
    // If the release is refused, the last line shown counts instead. This undoes the conversion
    // from pointer to centre made in mouseMove().
    if (!allow) {
        x = shownAt.x() + pressPos_.x() - width() / 2;
        y = shownAt.y() + pressPos_.y() - height() / 2;
    }
    if (apply) {
        clampToLimits(x, y);
        int px = pressPos_.x();
        int py = pressPos_.y();
        const ui::TAlign a = ui::alignOf(controlFirst_);
        const ui::TAlign b = ui::alignOf(controlSecond_);
        // A control at the right or bottom grows as the pointer moves left or up, so both values
        // change sign. Pressed at 1 and released at -29, the difference becomes 29 - (-1) = 30
        // pixels more.
        if (a == ui::alRight || b == ui::alRight) {
            x = -x;
            px = -px;
        }
        if (a == ui::alBottom || b == ui::alBottom) {
            y = -y;
            py = -py;
        }
        QWidget* target = kind_ == 1 || kind_ == 3 ? controlFirst_ : controlSecond_;
        // The control may have been destroyed during the drag, which leaves the QPointer null.
        if (target != nullptr) {
            const QWidget* parent = parentWidget();
            const int room = horizontal() ? parent->height() - height() : parent->width() - width();
            int size = horizontal() ? target->height() + (y - py) : target->width() + (x - px);
            if (size < 1)
                size = 1;
            // In a parent 400 high with a splitter of 3, room is 397: a size of 396 is kept, while
            // 397 or more becomes 394.
            if (size >= room)
                size = room - 3;
            if (horizontal())
                ui::setControlHeight(target, size);
            else
                ui::setControlWidth(target, size);
        }
    }
    // The drag is over before OnPosChanged is emitted, so a handler sees dragging() as false.
    // updateCursor() also needs this order to go by the present alignments and to clear a no-drop
    // cursor.
    dragging_ = false;
    qApp->removeEventFilter(this);
    updateCursor();
    // Emitted after any applied release, even if the size stayed the same.
    if (apply)
        emit OnPosChanged();
}

// ---- painting

void TExSplitter::paint(QPainter& painter)
{
    QRect r = rect();
    if (borderStyle_ == bsSingle)
        ui::frame3D(painter, r, ui::clWindowFrame, ui::clWindowFrame);
    const auto bevel = [&](TBevelCut cut) {
        if (cut == bvRaised)
            ui::frame3D(painter, r, ui::clBtnHighlight, ui::clBtnShadow, bevelWidth_);
        else if (cut == bvLowered)
            ui::frame3D(painter, r, ui::clBtnShadow, ui::clBtnHighlight, bevelWidth_);
        else if (cut == bvSpace)
            ui::frame3D(painter, r, color_, color_, bevelWidth_);
    };
    // The order runs from the outside in: border, outer bevel, inner bevel, then the face. bvSpace
    // draws its ring in the face colour, and bvNone draws nothing.
    bevel(bevelOuter_);
    bevel(bevelInner_);
    ui::fillRect(painter, r, color_);
}

} // namespace vendrok::controls
