/*
 * Forwards the clicks of two stacked tool buttons as one OnClick signal carrying the direction;
 * holding a button repeats it, and neither button takes the keyboard focus.
 */
#include "controls/edits/ex_up_down.h"

#include "platform/ui/error_reporter.h"

#include <QToolButton>

namespace vendrok::controls {

TExUpDown::TExUpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { ui::guarded([this] { emit OnClick(btNext); }); });
    connect(down_, &QToolButton::clicked, this, [this] { ui::guarded([this] { emit OnClick(btPrev); }); });
}

void TExUpDown::resizeEvent(QResizeEvent*)
{
    // The lower button takes the odd pixel: a height of 21 gives 10 and 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace vendrok::controls
