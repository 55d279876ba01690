/*
 * Builds the preview window and turns its tool bar into calls on the page view. Input flows one
 * way: buttons and zoom items change the view or its printer, and the view's change signal then
 * refreshes enabled states, page text, zoom check mark and title from the view's current state.
 * Paging buttons step on click and repeat on a timer while held. One lazily made window serves the
 * whole program and supplies the shared recording printer.
 */
#include "grid/preview/preview_form.h"

#include "grid/preview/preview_box.h"
#include "platform/ui/error_reporter.h"
#include "platform/ui/timer.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vendrok::grid {

namespace {

const QString previewCaption = QStringLiteral("Предварительный просмотр");

struct ScaleItem {
    const char* name;
    const char* caption;
};
// Rows stand in the order of TPreviewScaleMode, because a row's index is handed to SetScaleMode
// and ScaleMode() picks the item to check. Row 4, "75%", is psm75; inserting a row in one place
// only would shift every later zoom.
constexpr ScaleItem scaleItems[] = {
    {"mni500", "500%"},
    {"mni200", "200%"},
    {"mni150", "150%"},
    {"mni100", "100%"},
    {"mni75", "75%"},
    {"mni50", "50%"},
    {"mni25", "25%"},
    {"mni10", "10%"},
    {"mniWidth", "По ширине страницы"},
    {"mniFull", "Страница целиком"},
};

// The two intervals must differ: stepPage compares the timer's interval with repeatMs to learn
// whether a held button has already repeated.
constexpr int firstRepeatMs = 400;
constexpr int repeatMs = 100;

} // namespace

TPreviewFormEx::TPreviewFormEx(QWidget* parent) : QWidget(parent, Qt::Window), Timer1(ui::createTimer())
{
    setObjectName(QStringLiteral("PreviewFormEx"));
    setWindowTitle(previewCaption);
    resize(688, 453);
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("Splitter"));
    splitter_->setHandleWidth(3);
    splitter_->setChildrenCollapsible(false);
    auto* bar = new QToolBar(splitter_);
    bar->setObjectName(QStringLiteral("tbrMain"));
    // An explicit minimum overrides the bar's minimum size hint, so the splitter can be dragged
    // down to the heights where SplitterCanResize returns to captions.
    bar->setMinimumHeight(1);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    splitter_->addWidget(bar);
    layout->addWidget(splitter_, 1);
    tbtPrint_ = addButton("tbtPrint", QStringLiteral("Печатать"), QStringLiteral("Печатать"));
    tbtPrinterSetupDialog_ = addButton("tbtPrinterSetupDialog", QStringLiteral("Настройка принтера"),
                                       QStringLiteral("Настройка принтера"));
    tbtScale_ = addButton("tbtScale", QStringLiteral("Масштаб"), QStringLiteral("Масштаб"));
    tbtPrevPage_ =
        addButton("tbtPrevPage", QStringLiteral("Предыдущая"), QStringLiteral("Предыдущая страница"));
    tbtNextPage_ =
        addButton("tbtNextPage", QStringLiteral("Следующая"), QStringLiteral("Следующая страница"));
    tbStop_ = addButton("tbStop", QStringLiteral("Стоп"), QString());
    tbClose_ = addButton("tbClose", QStringLiteral("Закрыть"),
                         QStringLiteral("Закрыть окно предварительного просмотра"));
    for (QToolButton* b :
         {tbtPrint_, tbtPrinterSetupDialog_, tbtScale_, tbtPrevPage_, tbtNextPage_, tbStop_, tbClose_})
        bar->addWidget(b);

    // Matched by position with toolButtons(), so both lists need the same order and length.
    const QStyle::StandardPixmap images[] = {QStyle::SP_DialogSaveButton,
                                             QStyle::SP_FileDialogDetailedView,
                                             QStyle::SP_FileDialogContentsView,
                                             QStyle::SP_ArrowLeft,
                                             QStyle::SP_ArrowRight,
                                             QStyle::SP_BrowserStop,
                                             QStyle::SP_DialogCloseButton};
    int image = 0;
    for (QToolButton* b : toolButtons()) {
        b->setIcon(style()->standardIcon(images[image++]));
        b->setIconSize(QSize(32, 32));
    }
    // Starts with captions only, the smallest of the three looks SplitterCanResize moves between.
    applyToolBarLook(true, false);

    box_ = new TPreviewBox(splitter_);
    splitter_->addWidget(box_);
    splitter_->setStretchFactor(1, 1);
    connect(splitter_, &QSplitter::splitterMoved, this, [this](int pos) { SplitterCanResize(pos); });
    stbMain_ = new QStatusBar(this);
    stbMain_->setObjectName(QStringLiteral("stbMain"));
    stbMain_->setSizeGripEnabled(false);
    layout->addWidget(stbMain_);

    pmnScale_ = new QMenu(this);
    pmnScale_->setObjectName(QStringLiteral("pmnScale"));
    scaleGroup_ = new QActionGroup(this);
    // The tag is captured by value, so each item keeps its own zoom mode after the loop ends.
    for (int tag = 0; tag < int(std::size(scaleItems)); ++tag) {
        QAction* item = pmnScale_->addAction(QString::fromUtf8(scaleItems[tag].caption));
        item->setObjectName(QString::fromLatin1(scaleItems[tag].name));
        item->setCheckable(true);
        item->setData(tag);
        scaleGroup_->addAction(item);
        connect(item, &QAction::triggered, this, [this, tag] {
            box_->SetScaleMode(tag);
            box_->UpdatePreview();
        });
    }
    tbtScale_->setPopupMode(QToolButton::InstantPopup);
    tbtScale_->setMenu(pmnScale_);

    connect(tbtPrint_, &QToolButton::clicked, this, [this] { ui::guarded([this] { box_->PrintDialog(); }); });
    connect(tbtPrinterSetupDialog_, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { box_->PrinterSetupDialog(); }); });
    // Abort only raises a flag on the recording printer. The document still counts as printing
    // until EndDoc, so whoever draws it has to look at Aborted().
    connect(tbStop_, &QToolButton::clicked, this, [this] { box_->PrinterPreview().Abort(); });
    connect(tbClose_, &QToolButton::clicked, this, &QWidget::close);
    // Qt emits pressed, then released, then clicked. A short press therefore starts and stops the
    // timer and steps once in clicked; a long one steps from the timer, and its closing click is
    // dropped in stepPage.
    connect(tbtPrevPage_, &QToolButton::pressed, this, [this] { pageButtonDown(tbtPrevPage_); });
    connect(tbtNextPage_, &QToolButton::pressed, this, [this] { pageButtonDown(tbtNextPage_); });
    connect(tbtPrevPage_, &QToolButton::released, this, &TPreviewFormEx::pageButtonUp);
    connect(tbtNextPage_, &QToolButton::released, this, &TPreviewFormEx::pageButtonUp);
    connect(tbtPrevPage_, &QToolButton::clicked, this, [this] { stepPage(-1, true); });
    connect(tbtNextPage_, &QToolButton::clicked, this, [this] { stepPage(+1, true); });
    Timer1->setCallback([this] { Timer1Timer(); });

    connect(box_, &TPreviewBox::PrinterPreviewChanged, this,
            &TPreviewFormEx::PreviewEx1PrinterPreviewChanged);
    connect(box_, &TPreviewBox::OpenPreviewer, this, &TPreviewFormEx::PreviewEx1OpenPreviewer);
    // Sets the initial states by hand, since no signal has come yet. It reads the view, the status
    // bar and the zoom group, so all of them must exist by now.
    PreviewEx1PrinterPreviewChanged();
}

TPreviewFormEx::~TPreviewFormEx() = default;

QToolButton* TPreviewFormEx::addButton(const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

Qt::ToolButtonStyle TPreviewFormEx::toolBarLook() const
{
    return tbtPrint_->toolButtonStyle();
}

std::vector<QToolButton*> TPreviewFormEx::toolButtons() const
{
    return {tbtPrint_, tbtPrinterSetupDialog_, tbtScale_, tbtPrevPage_, tbtNextPage_, tbStop_, tbClose_};
}

// Captions and images together put text under the icon, images alone show icons, and anything else
// shows text. The two flags are kept because SplitterCanResize decides from the present look.
void TPreviewFormEx::applyToolBarLook(bool captions, bool images)
{
    captions_ = captions;
    images_ = images;
    const Qt::ToolButtonStyle look = captions && images ? Qt::ToolButtonTextUnderIcon
                                     : images           ? Qt::ToolButtonIconOnly
                                                        : Qt::ToolButtonTextOnly;
    for (QToolButton* b : toolButtons()) {
        b->setToolButtonStyle(look);
        if (look == Qt::ToolButtonIconOnly) {
            b->setFixedSize(39, 38);
        } else {
            // Lifts the limits setFixedSize left behind; otherwise captions would be squeezed into
            // 39 by 38 pixels.
            b->setMinimumSize(0, 0);
            b->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
}

// Each call moves at most one look, and the gaps between thresholds stop flicker. Growing,
// captions give way to icons at 41 and both show from 55; shrinking, both last until 41 and icons
// until 24. A jump from 20 to 60 shows icons first, and both only on the next move.
void TPreviewFormEx::SplitterCanResize(int newSize)
{
    // Dragging the bar's lower edge trades captions for images and back; the
    // size asked for is never refused.
    if (newSize >= 41 && !images_ && captions_)
        applyToolBarLook(false, true);
    else if (newSize >= 55 && !captions_ && images_)
        applyToolBarLook(true, true);
    else if (newSize <= 24 && !captions_ && images_)
        applyToolBarLook(true, false);
    else if (newSize <= 41 && captions_ && images_)
        applyToolBarLook(false, true);
}

// Derives every control from the view's state, so it can run at any time and in any number.
// Printer setup needs an owner as well as something to run or notify.
void TPreviewFormEx::PreviewEx1PrinterPreviewChanged()
{
    const bool printing = box_->Printing();
    if (!printing && CloseRequested) {
        CloseRequested = false;
        close();
    }
    tbStop_->setEnabled(printing);
    tbClose_->setEnabled(!printing);
    tbtPrint_->setEnabled(!printing && box_->PrinterPreview().device().hasPrinter());
    tbtPrinterSetupDialog_->setEnabled(!printing && (box_->HasSetupDialog() || box_->OnPrinterSetupChanged) &&
                                       box_->PrinterSetupOwner() != nullptr);
    tbtPrevPage_->setEnabled(box_->PageIndex() > 1);
    // With no pages the index 1 is not below the count 0, so both paging buttons are off.
    tbtNextPage_->setEnabled(box_->PageIndex() < box_->PageCount());
    stbMain_->showMessage(QStringLiteral("Страница %1 из %2").arg(box_->PageIndex()).arg(box_->PageCount()));
    const QList<QAction*> items = scaleGroup_->actions();
    // setChecked does not emit triggered, so marking the current zoom does not set it again.
    if (box_->ScaleMode() >= 0 && box_->ScaleMode() < items.size())
        items[box_->ScaleMode()]->setChecked(true);
    setWindowTitle(previewCaption + QStringLiteral(" - ") + box_->PrinterPreview().Title());
}

void TPreviewFormEx::PreviewEx1OpenPreviewer()
{
    // Restores a minimized window first, since raise alone would leave it minimized.
    if (isMinimized())
        showNormal();
    if (isHidden())
        show();
    raise();
}

// Starting with the long delay also resets the interval left at repeatMs by an earlier hold, so
// the click ending this press counts again.
void TPreviewFormEx::pageButtonDown(QToolButton* button)
{
    Timer1->start(firstRepeatMs);
    RepeatButton = button;
}

// Stops the ticks but leaves the interval alone, as the clicked signal that follows still has to
// read it.
void TPreviewFormEx::pageButtonUp()
{
    Timer1->stop();
    RepeatButton = nullptr;
}

void TPreviewFormEx::Timer1Timer()
{
    // Set on the first tick even if no step follows, and from then on it marks this press as a
    // repeating one.
    Timer1->setInterval(repeatMs);
    // isDown turns false when the pointer is dragged off the held button, which pauses the repeat
    // without ending it.
    if (RepeatButton && RepeatButton->isDown()) {
        try {
            stepPage(RepeatButton == tbtPrevPage_ ? -1 : +1, false);
        } catch (...) {
            // A step that fails is simply not taken.
        }
    }
}

void TPreviewFormEx::stepPage(int delta, bool fromClick)
{
    // The click that ends a held press adds no step once auto-repeat stepped.
    if (fromClick && Timer1->interval() == repeatMs)
        return;
    box_->SetPageIndex(box_->PageIndex() + delta);
}

namespace {

// The QPointer clears itself when the window is destroyed, so a later call sees none instead of a
// dangling pointer.
QPointer<TPreviewFormEx>& sharedForm()
{
    static QPointer<TPreviewFormEx> form;
    return form;
}

} // namespace

// Needs a running QApplication. The window has no parent, so its deletion is tied to aboutToQuit,
// while widgets can still be destroyed properly.
TPreviewFormEx& SharedPreviewForm()
{
    if (!sharedForm()) {
        sharedForm() = new TPreviewFormEx();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, sharedForm().data(), &QObject::deleteLater);
    }
    return *sharedForm();
}

TPreviewFormEx* SharedPreviewFormIfMade()
{
    return sharedForm().data();
}

TPrinterPreview& SharedPreviewPrinter()
{
    return SharedPreviewForm().PreviewEx1().PrinterPreview();
}

} // namespace vendrok::grid
