/*
 * Sets when tool tips appear and how long they stay, for the whole application. The delay comes
 * from a proxy style, the duration from an event filter that shows the tip itself.
 */
#include "app/program/hint_timing.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace vendrok::app {

namespace {

constexpr int kShowAfterMs = 500;
constexpr int kHideAfterMs = 7000;

class HintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kShowAfterMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class HintDuration : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Receivers without a tip of their own are left to Qt's normal handling.
        if (!widget || widget->toolTip().isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip(), widget, QRect(),
                           kHideAfterMs);
        // Stops the event here, so that Qt does not show the tip again with its own duration.
        return true;
    }
};

} // namespace

void installHintTiming(QApplication& application)
{
    // QApplication takes ownership of the style; the filter is a child of the application.
    QApplication::setStyle(new HintStyle);
    application.installEventFilter(new HintDuration(&application));
}

} // namespace vendrok::app
