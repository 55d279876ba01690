#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace vendrok::test {

// Counts the paint events a widget receives: what a change drew, or that it
// drew nothing.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace vendrok::test
