/*
 * Paints the tray pictures in code and keeps the window's hidden state in step with the icon in
 * the notification area. The menu and a double click lead to HideToTray or RestoreFromTray, and
 * windowCameBack does the bookkeeping of a return. Two marks govern the icon: iconRequested_, set
 * by showIcon, and iconPutUpForHide_, set when hiding had to raise the icon itself. Pictures reach
 * the icon through setPicture.
 */
#include "app/main_window/tray_control.h"

#include "app/main_window/tray_icon_port.h"

#include "scale/context/app_service_kinds.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace vendrok::app {

namespace {

constexpr int kSide = 16;

// The button face the bitmap's background takes.
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

// Progress pictures: a green bar rising in a framed box.
QImage progressPicture(int step)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, kSide - 1, kSide - 1);
    // Multiplying first keeps the integer division from giving 0 for every step before the last.
    // Step 0 leaves the box empty, the last one fills the 14 rows inside the frame.
    const int filled = (kSide - 2) * step / (scale::kTrayProgressPictures - 1);
    painter.fillRect(1, kSide - 1 - filled, kSide - 2, filled, QColor(0, 160, 0));
    return image;
}

// The scale server at rest: a blue scale pan.
QImage serverPicture()
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkBlue, 2));
    painter.drawLine(2, 12, 14, 12);
    painter.drawLine(8, 12, 8, 4);
    painter.drawLine(3, 4, 13, 4);
    return image;
}

QImage blankBitmap()
{
    QImage image(kSide, kSide, QImage::Format_RGB16);
    image.fill(buttonFace());
    QPainter painter(&image);
    painter.setPen(Qt::green);
    painter.drawRect(0, 0, kSide - 1, kSide - 1);
    return image;
}

} // namespace

TrayControl::TrayControl(QWidget& window, std::unique_ptr<TrayIconPort> icon)
    : window_(window), icon_(std::move(icon)), menu_(std::make_unique<QMenu>()), bitmap_(blankBitmap())
{
    menu_->setObjectName(QStringLiteral("PopupMenu2"));
    // onStop is looked up at the click, so it may be set after construction; while it is unset the
    // click does nothing.
    n2_ = menu_->addAction(QStringLiteral("Первать обработуку"), [this] {
        if (onStop)
            onStop();
    });
    n2_->setObjectName(QStringLiteral("N2"));
    n2_->setEnabled(false);
    menu_->addAction(QStringLiteral("Спрятать программу"), [this] { HideToTray(); })
        ->setObjectName(QStringLiteral("N48"));
    menu_->addAction(QStringLiteral("Показать программу"), [this] { RestoreFromTray(); })
        ->setObjectName(QStringLiteral("N49"));
    icon_->setPopupMenu(menu_.get());
    icon_->onDoubleClick = [this] { ExTrayIcon1DblClick(); };
}

TrayControl::~TrayControl()
{
    // Members are destroyed in reverse order, menu_ before icon_, so the icon is taken down while
    // the menu it was handed still exists.
    icon_->setActive(false);
}

void TrayControl::HideToTray()
{
    if (hidden_)
        return;
    // Set for the minimised case too, so that RestoreFromTray and the double click work the same
    // way there.
    hidden_ = true;
    if (!icon_->notificationAreaAvailable()) {
        window_.showMinimized();
        return;
    }
    // The icon goes up before the window goes away. One that is already up stays unmarked, so the
    // return does not take it down.
    if (!icon_->active()) {
        icon_->setActive(true);
        iconPutUpForHide_ = true;
    }
    window_.hide();
}

void TrayControl::RestoreFromTray()
{
    if (!hidden_)
        return;
    windowCameBack();
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
    QApplication::processEvents();
}

void TrayControl::windowCameBack()
{
    if (!hidden_)
        return;
    hidden_ = false;
    // If the hide raised the icon and showIcon was called meanwhile, both marks are set and the
    // icon stays; without that request it goes with the return.
    if (iconPutUpForHide_ && !iconRequested_)
        icon_->setActive(false);
    iconPutUpForHide_ = false;
}

void TrayControl::ExTrayIcon1DblClick()
{
    if (hidden_)
        RestoreFromTray();
    else
        HideToTray();
}

void TrayControl::showIcon()
{
    iconRequested_ = true;
    icon_->setActive(true);
}

void TrayControl::hideIcon()
{
    iconRequested_ = false;
    // Hidden, the program keeps its way back.
    if (!hidden_)
        icon_->setActive(false);
}

QIcon TrayControl::imageListPicture(int index) const
{
    if (index >= 0 && index < scale::kTrayProgressPictures)
        return QIcon(QPixmap::fromImage(progressPicture(index)));
    if (index == scale::kTrayServerPicture)
        return QIcon(QPixmap::fromImage(serverPicture()));
    return QIcon(QPixmap::fromImage(bitmap_));
}

// Progress sets the picture for every record; a picture is made only when
// another one is due. The countdown bitmap changes under its one number, so
// it is always taken anew.
void TrayControl::setPicture(int picture)
{
    const bool fixed = picture >= 0 && picture <= scale::kTrayServerPicture;
    // shownPicture_ starts at -1, outside the fixed range, so the first fixed picture is not
    // skipped.
    if (fixed && picture == shownPicture_)
        return;
    shownPicture_ = picture;
    icon_->setIcon(imageListPicture(picture));
}

void TrayControl::setHint(const QString& hint)
{
    icon_->setHint(hint);
}

QString TrayControl::hint() const
{
    return icon_->hint();
}

void TrayControl::setCountdownText(const QString& text)
{
    bitmap_ = blankBitmap();
    QPainter painter(&bitmap_);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    painter.setFont(font);
    painter.setPen(Qt::blue);
    painter.drawText(QRect(-1, 2, kSide + 1, kSide - 2), Qt::AlignLeft | Qt::AlignTop, text);
    // The painter must let go of bitmap_ before setPicture turns the image into a pixmap.
    painter.end();
    setPicture(scale::kTrayCountdownPicture);
}

} // namespace vendrok::app
