/*
 * Reads and sets a control's alignment property and its size, with sizes going through the
 * parent's layout when that layout holds the control.
 */
#include "platform/ui/align.h"

#include <QLayout>
#include <QVariant>
#include <QWidget>

namespace vendrok::ui {

namespace {

QLayout* placingLayout(QWidget* control)
{
    QWidget* parent = control->parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    return layout && layout->indexOf(control) >= 0 ? layout : nullptr;
}

} // namespace

TAlign alignOf(const QWidget* control)
{
    const QVariant v = control ? control->property("Align") : QVariant();
    // A missing control or property counts as alNone.
    return v.isValid() ? static_cast<TAlign>(v.toInt()) : alNone;
}

void setAlign(QWidget* control, TAlign align)
{
    control->setProperty("Align", QVariant::fromValue(align));
}

void setControlHeight(QWidget* control, int height)
{
    if (QLayout* layout = placingLayout(control)) {
        // A plain resize would be undone by the layout's next pass; activate() runs that pass now
        // instead of later from the event loop.
        control->setFixedHeight(height);
        layout->activate();
    } else {
        control->resize(control->width(), height);
    }
}

void setControlWidth(QWidget* control, int width)
{
    if (QLayout* layout = placingLayout(control)) {
        control->setFixedWidth(width);
        layout->activate();
    } else {
        control->resize(width, control->height());
    }
}

} // namespace vendrok::ui
