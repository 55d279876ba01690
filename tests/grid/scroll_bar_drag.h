#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <functional>

namespace vendrok::grid::test {

// Where the bar's style draws its thumb.
inline QRect scrollBarThumb(QScrollBar& bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.orientation = bar.orientation();
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    opt.subControls = QStyle::SC_All;
    if (bar.orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, &bar);
}

// Presses the thumb in its middle, drags it by `by` pixels in `steps`
// moves, runs `whileHeld` with the button still down, and lets go.
inline void dragScrollBarThumb(QScrollBar& bar, QPoint by, int steps = 1,
                               const std::function<void()>& whileHeld = {})
{
    const QPoint start = scrollBarThumb(bar).center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, start);
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = start + by * step / steps;
        QMouseEvent move(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
    }
    if (whileHeld)
        whileHeld();
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, start + by);
}

} // namespace vendrok::grid::test
