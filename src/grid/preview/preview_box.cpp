/*
 * Shows a recorded document as a sheet with a shadow inside a scroll area. UpdatePreview computes
 * the sheet's rectangle from the scale mode and the page metrics, and placePanel shifts it by the
 * scroll position. Keys, wheel, drags and zoom clicks all move the scroll bars, which lead back to
 * placePanel. documentStarted, pageFinished and documentEnded keep the page count up to date and
 * signal the change, while the dialogs and PDF output work on the recorded pages.
 */
#include "grid/preview/preview_box.h"

#include "grid/preview/draw_panel.h"
#include "platform/ui/print/print_device.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace vendrok::grid {

namespace {

// Indexed directly by the scale mode, so the order must match the psm constants up to psm10. The
// page-width and whole-page modes have no entry because they compute their size from the window.
constexpr int scalePercents[] = {500, 200, 150, 100, 75, 50, 25, 10};

} // namespace

TPreviewBox::TPreviewBox(QWidget* parent)
    : QAbstractScrollArea(parent), printerPreview_(std::make_unique<TPrinterPreview>())
{
    setObjectName(QStringLiteral("PreviewEx1"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    shadowPanel_ = new QWidget(viewport());
    shadowPanel_->setObjectName(QStringLiteral("ShadowPanel"));
    shadowPanel_->setAutoFillBackground(true);
    QPalette shadow = shadowPanel_->palette();
    shadow.setColor(QPalette::Window, QColor(64, 64, 64));
    shadowPanel_->setPalette(shadow);
    shadowPanel_->setEnabled(false);
    // Created after the shadow so that it lies above it; sibling widgets stack in the order of
    // creation.
    drawPanel_ = new TDrawPanel(*this, viewport());
    drawPanel_->setObjectName(QStringLiteral("DrawPanel"));
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setSingleStep(scrollStep);
        bar->setTracking(true);
    }
    printerPreview_->PreviewBox = this;
}

TPreviewBox::~TPreviewBox()
{
    // The printer is a member and is destroyed after this body, so its pointer back to the box is
    // cleared first.
    printerPreview_->PreviewBox = nullptr;
}

void TPreviewBox::forgetSetupOwner(const void* owner)
{
    // The owner serves only as an identity. If another owner has since installed its own setup
    // handler, a late call from the earlier one changes nothing.
    if (owner == nullptr || owner != setupOwner_)
        return;
    setupOwner_ = nullptr;
    OnPrinterSetupDialog = nullptr;
    emit PrinterPreviewChanged();
}

int TPreviewBox::vertPosition() const
{
    return verticalScrollBar()->value();
}

int TPreviewBox::horzPosition() const
{
    return horizontalScrollBar()->value();
}

void TPreviewBox::setVertPosition(int pos)
{
    verticalScrollBar()->setValue(pos);
}

void TPreviewBox::setHorzPosition(int pos)
{
    horizontalScrollBar()->setValue(pos);
}

void TPreviewBox::setRanges(int vert, int horz)
{
    // The full content sizes are kept because the bars hold only the difference: content 1000 high
    // in a viewport of 600 scrolls from 0 to 400. Resizing, the End keys and the wheel need the
    // full value.
    vertRange_ = vert;
    horzRange_ = horz;
    const QSize client = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, vert - client.height()));
    verticalScrollBar()->setPageStep(client.height());
    horizontalScrollBar()->setRange(0, std::max(0, horz - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
}

void TPreviewBox::placePanel()
{
    // panelRect_ is in unscrolled coordinates; the scroll position is subtracted only here.
    const QPoint at = panelRect_.topLeft() - QPoint(horzPosition(), vertPosition());
    drawPanel_->setGeometry(QRect(at, panelRect_.size()));
    shadowPanel_->setGeometry(QRect(at + QPoint(4, 4), panelRect_.size()));
}

void TPreviewBox::scrollContentsBy(int, int)
{
    placePanel();
}

void TPreviewBox::UpdatePreview()
{
    const ui::PageMetrics m = printerPreview_->metrics();
    const int ppi = logicalDpiX();
    const QSize client = viewport()->size();
    int left = 8, top = 8, w = 0, h = 0;
    if (scaleMode_ <= psm10) {
        const int percent = scalePercents[scaleMode_];
        // Device dots become screen pixels: 4960 dots at 600 dpi, shown at 100 percent on a 96 dpi
        // screen, give 793. The height follows from the paper's proportions, so 210 by 297 mm
        // gives 1121. The 64-bit product avoids overflow.
        w = int(qint64(m.pageWidth) * percent * ppi / m.dpiX / 100);
        h = int(qint64(w) * m.heightMm / m.widthMm);
        setVertPosition(0);
        setHorzPosition(0);
        // The 16 is the margin of 8 on both sides, matching the default left and top.
        setRanges(h + 16, w + 16);
        if (client.width() > w + 16)
            left = (client.width() - w) / 2;
        if (client.height() > h + 16)
            top = (client.height() - h) / 2;
        scalePercent_ = percent;
    } else if (scaleMode_ == psmPageWidth) {
        setVertPosition(0);
        setHorzPosition(0);
        // Measured from the whole box with the scroll bar's width always taken off, so the result
        // does not change when the bar appears or goes.
        w = width() - 20 - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        h = int(qint64(w) * m.heightMm / m.widthMm);
        scalePercent_ = int(qint64(w) * 100 / std::max(1, m.pageWidth * ppi / m.dpiX));
        setRanges(h + 16, 0);
    } else {
        setRanges(0, 0);
        // Fits by height first, then by width if that is too wide. A viewport of 800 by 600 with
        // 210 by 297 mm paper gives 412 by 584; at 300 by 600 the width limits it to 284 by 401.
        h = client.height() - 16;
        w = int(qint64(h) * m.widthMm / m.heightMm);
        if (w > client.width() - 16) {
            w = client.width() - 16;
            h = int(qint64(w) * m.heightMm / m.widthMm);
        }
        left = (client.width() - w) / 2;
        top = (client.height() - h) / 2;
        scalePercent_ = 100;
    }
    // In a very small viewport the subtracted margins can make a size negative.
    panelRect_ = QRect(left, top, std::max(w, 0), std::max(h, 0));
    placePanel();
    drawPanel_->update();
}

void TPreviewBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const QSize client = viewport()->size();
    // A full update is needed when the scale depends on the window or when there is room to centre
    // the sheet. Otherwise only the ranges change, since UpdatePreview would throw the scroll
    // position back to the start.
    if (scaleMode_ >= psmPageWidth || client.width() > panelRect_.width() + 16 ||
        client.height() > panelRect_.height() + 16)
        UpdatePreview();
    else
        setRanges(vertRange_, horzRange_);
}

void TPreviewBox::SetPageIndex(int index)
{
    index = std::max(index, 1);
    // The upper limit comes last, so with no pages the index ends at 0 rather than 1.
    index = std::min(index, pageCount_);
    if (index == pageIndex_)
        return;
    pageIndex_ = index;
    viewport()->update();
    drawPanel_->update();
    emit PrinterPreviewChanged();
}

void TPreviewBox::SetScaleMode(int mode)
{
    if (mode != scaleMode_ && mode >= psm500 && mode <= psmWholePage) {
        scaleMode_ = mode;
        UpdatePreview();
    }
    emit PrinterPreviewChanged();
}

void TPreviewBox::documentStarted()
{
    pageCount_ = 1;
    pageIndex_ = 1;
    emit PrinterPreviewChanged();
}

void TPreviewBox::pageFinished(int finishedPages)
{
    // Sizing just once lets the user's scroll position survive while later pages arrive.
    if (finishedPages == 1)
        UpdatePreview();
    pageCount_ = finishedPages;
    drawPanel_->update();
    emit OpenPreviewer();
    emit PrinterPreviewChanged();
}

void TPreviewBox::documentEnded(int pages, std::function<void()> setup, const void* owner)
{
    pageCount_ = pages;
    if (pages == 1)
        UpdatePreview();
    OnPrinterSetupDialog = std::move(setup);
    setupOwner_ = owner;
    drawPanel_->update();
    const QString pdf = autoPdfPath();
    // PrintToPdf refuses while Printing() is true, so the printer must have left that state before
    // this call.
    if (!pdf.isEmpty())
        PrintToPdf(pdf, 1, pages);
    emit OpenPreviewer();
    emit PrinterPreviewChanged();
}

void TPreviewBox::PrintDialog()
{
    if (Printing() || pageCount_ < 1)
        return;
    ui::PrintDevice& device = printerPreview_->device();
    const auto range = runPrintDialog(window(), device, pageCount_);
    if (range)
        device.print(printerPreview_->pages(), range->from, range->to);
}

void TPreviewBox::PrinterSetupDialog()
{
    if (Printing())
        return;
    if (OnPrinterSetupDialog) {
        // The handler prints the document again, which hands a new handler
        // over; keep this one alive while it runs.
        const auto handler = OnPrinterSetupDialog;
        handler();
        return;
    }
    if (runPrinterSetupDialog(window(), printerPreview_->device())) {
        UpdatePreview();
        if (OnPrinterSetupChanged)
            OnPrinterSetupChanged();
    }
}

bool TPreviewBox::PrintToPdf(const QString& path, int from, int to)
{
    if (Printing())
        return false;
    return ui::writePdf(printerPreview_->pages(), path, from, to, printerPreview_->Title());
}

void TPreviewBox::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int vpage = viewport()->height();
    const int hpage = viewport()->width();
    const int step = scrollStep;
    const int v = vertPosition();
    const int h = horzPosition();
    switch (event->key()) {
    case Qt::Key_PageUp:
        setVertPosition(ctrl ? 0 : v - vpage + step);
        break;
    case Qt::Key_PageDown:
        // Positions past the end are clamped by the scroll bar, so the full content height means
        // the bottom. Plain paging moves one step less than the viewport to keep a strip in view.
        setVertPosition(ctrl ? vertRange_ : v + vpage - step);
        break;
    case Qt::Key_Up:
        setVertPosition(ctrl ? v - vpage + step : v - step);
        break;
    case Qt::Key_Down:
        setVertPosition(ctrl ? v + vpage - step : v + step);
        break;
    case Qt::Key_Home:
        setHorzPosition(0);
        if (ctrl)
            setVertPosition(0);
        break;
    case Qt::Key_End:
        setHorzPosition(horzRange_);
        if (ctrl)
            setVertPosition(vertRange_);
        break;
    case Qt::Key_Left:
        setHorzPosition(ctrl ? h - hpage + step : h - step);
        break;
    case Qt::Key_Right:
        setHorzPosition(ctrl ? h + hpage - step : h + step);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TPreviewBox::wheelEvent(QWheelEvent* event)
{
    const int notches = event->angleDelta().y() / 120;
    // Less than a full notch of 120 rounds to zero and is left for the parent widget.
    if (notches == 0) {
        event->ignore();
        return;
    }
    // A sheet that fits in height has nothing to scroll, so the wheel turns pages, one per event
    // however many notches it carries.
    if (viewport()->height() > vertRange_) {
        SetPageIndex(pageIndex_ + (notches < 0 ? 1 : -1));
    } else {
        const int lines = QApplication::wheelScrollLines();
        // The distance grows with the scale: a notch at 200 percent moves twice as far as at 100.
        setVertPosition(vertPosition() - notches * scrollStep * lines * scalePercent_ / 100);
    }
    event->accept();
}

void TPreviewBox::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QAbstractScrollArea::mousePressEvent(event);
}

void TPreviewBox::zoomAt(QPoint p)
{
    if (scaleMode_ != psmWholePage) {
        SetScaleMode(psmWholePage);
        return;
    }
    // Copied before the mode change, which overwrites panelRect_ and resets the scroll position;
    // for the same reason the new positions are set afterwards. With the old sheet 500 high at top
    // 8, the new one 1500 high and a click at 250, the position is 750 + 16 - 8 - 250 = 508, which
    // keeps the clicked spot near the mouse.
    const QRect old = panelRect_;
    SetScaleMode(psm150);
    setVertPosition(int(qint64(panelRect_.height()) * p.y() / std::max(1, old.height())) + 16 - old.top() -
                    p.y());
    setHorzPosition(int(qint64(panelRect_.width()) * p.x() / std::max(1, old.width())) + 16 - old.left() -
                    p.x());
}

} // namespace vendrok::grid
