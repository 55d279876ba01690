#pragma once

#include <QProxyStyle>

namespace vendrok::controls {

// The style of a menu that draws its items itself: item sizes and item
// drawing go to the menu, everything else to the application's style.
class ExMenuStyle : public QProxyStyle {
    Q_OBJECT

public:
    ExMenuStyle();

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

} // namespace vendrok::controls
