/*
 * Builds the table window from its parts and runs its small displays: the timed hint, the loading
 * progress and the status panels. The constructor makes the image list first, then the layout, the
 * timers and the context menu, because each later step wires up widgets that an earlier one made.
 * After that, control comes back through callbacks: the grid, the menus, the status bar and the
 * key preview call methods of this window. Timers and menu actions are found by their object
 * names, so those strings are part of the wiring. The destructor takes apart the links that could
 * still reach a half-destroyed window.
 */
#include "app/table_window/tf_search.h"

#include "app/common/key_preview.h"
#include "app/common/qt_text.h"
#include "app/group_tree/group_tree_view.h"
#include "app/group_tree/hierarchy_view.h"
#include "app/group_tree/row_sync.h"
#include "app/table_export/table_export_feed.h"
#include "app/table_print/table_print.h"
#include "app/table_search/search_panel.h"
#include "app/table_window/db_grid_table_view.h"
#include "app/table_window/grid_paint_row_syncs.h"
#include "app/table_window/table_images.h"
#include "app/table_window/table_status_bar.h"
#include "app/table_window/tf_search_param.h"
#include "app/table_window/tf_search_progress_bar.h"
#include "controls/menus/ex_popup_menu.h"
#include "controls/splitter/ex_splitter.h"
#include "platform/ui/align.h"
#include "platform/ui/image_list.h"
#include "platform/ui/timer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vendrok::app {

// One record for the whole program, not one per window; it is empty until something stores into
// it.
std::optional<SearchParamsRecord> TF_Search::PrmBuffer;

namespace {

// The name becomes the timer's object name, by which timer() finds it; the interval is in
// milliseconds.
struct TimerSpec {
    const char* name;
    int interval;
};

// All off until something starts them.
constexpr TimerSpec kTimers[] = {
    {"HintTimeOut", 1000},
    {"TimerStartShowForm", 250},
};

// Heights here are in pixels.
constexpr int kPanel1Height = 180;
constexpr int kSplitterHeight = 12;
constexpr int kSplitterLimit = 80;
constexpr int kReSizerMs = 100;
// The full tree's panel sets its text further from its image.
constexpr int kFullTreeTextShift = 5;

} // namespace

TF_Search::TF_Search(const QString& name, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setModal(true);
    setMinimumSize(550, 330);
    resize(720, 545);
    SetDefaultFont();
    setFont(defaultFont_);
    // Made before the layout, because the tree, the grid and the status bar are each given this
    // pointer while they are built.
    imageList1_ = new ui::ImageList(this, table_image::Size, table_image::Size);
    imageList1_->setObjectName(QStringLiteral("ImageList1"));
    fillTableImages(*imageList1_);
    // Has to precede buildContextMenu, which connects its actions to the search line, the tree and
    // the grid.
    buildLayout();
    buildTimers();
    buildContextMenu();
    buildTree();
    fSearchParam_ = std::make_unique<TF_Search_Param>(this);
    fSearchProgressBar_ = std::make_unique<TF_Search_ProgressBar>(this);
    Tbl().setExceptionHandler([this](const std::string& message) { ShowSystemError(message, "Tbl"); });
    // Paired with the call at the start of the destructor: between the two, grid paints of the
    // program may call RestartRowSync on this window.
    JoinGridPaintRowSyncs(*this);
}

TF_Search::~TF_Search()
{
    // Left first, so that a grid painting during the rest of the destruction no longer calls into
    // this window's row sync.
    LeaveGridPaintRowSyncs(*this);
    // The table's filter refers to the search, which goes first.
    Tbl().setOnFilterRecord({});
    // Child widgets are deleted by the QDialog base, which is destroyed after the other bases.
    // Unbinding here keeps the grid from holding on to a table that goes before it.
    grid_->bind(nullptr);
}

void TF_Search::RestartRowSync()
{
    rowSync_->restartRowSync();
    // Copied after the restart, so that the window's number agrees with what the row sync has just
    // taken.
    CurrentRecNo = rowSync_->currentRecNo();
}

// buildLayout casts the result back to DbGridTableView for printing. Returning another kind of
// view here means changing that cast too.
std::unique_ptr<TableGridView> TF_Search::makeGridView(QWidget* place)
{
    return std::make_unique<DbGridTableView>(place);
}

void TF_Search::buildLayout()
{
    panel1_ = new QFrame(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFixedHeight(kPanel1Height);
    // The search line's widgets are needed further down: searchPanel_ goes into the panel's
    // layout, and edit1_ and label4_ get event filters. Nothing else in this method sets them, and
    // panel1_ must already exist.
    buildSearch();
    treeView1_ = new GroupTreeView(panel1_);
    treeView1_->setIndentation(19);
    treeView1_->images = imageList1_;
    treeView1_->hide();
    panel2_ = new QFrame(panel1_);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    auto* panel2Layout = new QHBoxLayout(panel2_);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    // The loop goes over the addresses of the members, so each new label is stored in its own
    // field.
    for (QLabel** label : {&label1_, &label2_, &label3_}) {
        *label = new QLabel(QStringLiteral("..."), panel2_);
        panel2Layout->addWidget(*label);
        (*label)->hide();
    }
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_->setObjectName(QStringLiteral("Label2"));
    label3_->setObjectName(QStringLiteral("Label3"));

    // The panel's controls keep their places from its top whatever its
    // height: the tree takes what the search line leaves, and a panel lower
    // than the search line cuts it off at the bottom rather than squeezing
    // it (placePanel1Contents).
    panel1Contents_ = new QWidget(panel1_);
    panel1Contents_->setObjectName(QStringLiteral("Panel1Contents"));
    // With the vertical policy Ignored the tree's own size hint does not count, so a tall tree
    // cannot force the panel's contents to grow.
    treeView1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto* panel1Layout = new QVBoxLayout(panel1Contents_);
    panel1Layout->addWidget(searchPanel_);
    panel1Layout->addWidget(treeView1_, 1);
    // While the tree is hidden this spacer takes the spare height and keeps the search line at the
    // top. Once the tree shows, its stretch of 1 wins over the spacer's 0.
    panel1Layout->addStretch();
    panel1Layout->addWidget(panel2_);
    // No layout of panel1_ holds the contents widget, so it does not follow the panel by itself.
    // The filter lets the window see the panel's events, its resizes among them.
    panel1_->installEventFilter(this);

    // Dragged, it changes the top panel's height (tree only).
    exSplitter1_ = new controls::TExSplitter(this);
    exSplitter1_->setObjectName(QStringLiteral("ExSplitter1"));
    exSplitter1_->setControlFirst(panel1_);
    exSplitter1_->setAlign(ui::alTop);
    exSplitter1_->setFixedHeight(kSplitterHeight);
    exSplitter1_->setBevelInner(controls::TExSplitter::bvRaised);
    exSplitter1_->setTopLeftLimit(kSplitterLimit);
    exSplitter1_->hide();

    auto* gridPlace = new QWidget(this);
    gridPlace->setObjectName(QStringLiteral("GridPlace"));
    ui::setAlign(panel1_, ui::alTop);
    ui::setAlign(gridPlace, ui::alClient);
    // The grid takes what the panel above leaves, down to nothing, as the
    // client area does; the status bar keeps its height.
    gridPlace->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* gridLayout = new QVBoxLayout(gridPlace);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = makeGridView(gridPlace);
    gridLayout->addWidget(grid_->widget());
    grid_->bind(&Tbl());
    // The state comes through a callback, so that printing gets the table's name, the search text
    // and the hierarchy mode as they are when it asks, not as they were when the window was built.
    tablePrint_ = std::make_unique<TablePrint>(static_cast<DbGridTableView&>(*grid_).dbGrid(), [this] {
        return TablePrintState{DisplayName, edit1_->text(), HierarchyMode};
    });
    grid_->widget()->installEventFilter(this);
    grid_->onTitleClick = [this](int column) { DBGridEx1TitleBtnClick(column); };
    grid_->onDataDoubleClick = [this] { DBGridEx1DblClick(); };
    grid_->onTitleRowClick = [this](int column, const QPoint& at) { popupTitleMenu(column, at); };
    grid_->onColumnBorderClick = [this](int column) { fitColumn(column); };
    grid_->onCellLook = [this](int column, bool focusedCell) {
        return DBGridEx1GetCellParams(column, focusedCell);
    };
    grid_->images = imageList1_;
    grid_->onStyleImages = [this] { return DBGridEx1StyleImages(); };
    grid_->onColumnsChanged = [this] {
        // The columns are taken over before the two menus are rebuilt, so that the menus follow
        // the change the operator has just made.
        takeColumnsFromGrid();
        RebuildSortMenu();
        RebuildSearchColumnMenu();
    };

    statusBar1_ = new TableStatusBar(this);
    statusBar1_->images = imageList1_;
    statusBar1_->onPanelPressed = [this](int panel, const QPoint& at) { popupForPanel(panel, at); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel1_);
    layout->addWidget(exSplitter1_);
    layout->addWidget(gridPlace, 1);
    layout->addWidget(statusBar1_);

    // The controls' own keys (the splitter's, the grid's) and the label's
    // clicks; the window's keys come first, through keyPreview_.
    for (QWidget* w : {static_cast<QWidget*>(edit1_), static_cast<QWidget*>(treeView1_),
                       static_cast<QWidget*>(label4_)})
        w->installEventFilter(this);
    keyPreview_ = new KeyPreview(
        *this, [this](QWidget& pressedIn, QKeyEvent& key) { return FormKeyPreview(pressedIn, key); });
    // Without tracking, Qt reports moves only while a button is held, and a shown hint would not
    // follow the pointer.
    setMouseTracking(true);
}

// The contents are never made lower than their minimum. If that minimum is 60, a panel of 180
// gives them 180, while a panel of 40 still gives them 60 and hides the lowest 20.
void TF_Search::placePanel1Contents()
{
    const int least = panel1Contents_->minimumSizeHint().height();
    panel1Contents_->setGeometry(0, 0, panel1_->width(), std::max(panel1_->height(), least));
}

void TF_Search::buildTimers()
{
    for (const TimerSpec& spec : kTimers) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(spec.name));
        t->setInterval(spec.interval);
        // These timers repeat, so each handler below stops its own timer first.
        t->setSingleShot(false);
    }
    connect(timer("HintTimeOut"), &QTimer::timeout, this, [this] {
        timer("HintTimeOut")->stop();
        if (hintWindow_) {
            hintWindow_->hide();
            // The label may still have events pending, so it is deleted later. The pointer is
            // cleared at once, which makes mouseMoveEvent ignore the hint and the next
            // ShowTimedHint create a new label.
            hintWindow_->deleteLater();
            hintWindow_ = nullptr;
        }
    });
    connect(timer("TimerStartShowForm"), &QTimer::timeout, this,
            [this] { timer("TimerStartShowForm")->stop(); });
    // Held by its own pointer and given no name, so timer() is not the way to reach it.
    reSizer_ = ui::createTimer();
    reSizer_->setInterval(kReSizerMs);
    reSizer_->setCallback([this] { ReSizerTimer(); });
}

// Gives null when no direct child timer has this name. The callers here use the result unchecked,
// so their strings must match kTimers exactly.
QTimer* TF_Search::timer(const char* name) const
{
    return findChild<QTimer*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void TF_Search::buildContextMenu()
{
    exPopupMenu1_ = new controls::TExPopupMenu(this);
    exPopupMenu1_->setObjectName(QStringLiteral("ExPopupMenu1"));
    exPopupMenu2_ = new controls::TExPopupMenu(this);
    exPopupMenu2_->setObjectName(QStringLiteral("ExPopupMenu2"));
    exPopupMenu3_ = new controls::TExPopupMenu(this);
    exPopupMenu3_->setObjectName(QStringLiteral("ExPopupMenu3"));
    // The table gives three kinds of entry: a caption of "-" makes a separator, the names SortMenu
    // and SearchColumn make submenus, and the rest become plain items.
    for (const TableMenuItem& item : tableMenuItems()) {
        const QString caption = QString::fromUtf8(item.caption);
        QAction* action = nullptr;
        if (caption == QLatin1String("-")) {
            action = exPopupMenu1_->addSeparator();
        } else if (std::string_view(item.name) == "SortMenu" ||
                   std::string_view(item.name) == "SearchColumn") {
            // The submenu starts empty and is remembered in its field, to be filled when the
            // columns are known.
            QMenu* sub = exPopupMenu1_->addMenu(caption);
            sub->setObjectName(QString::fromLatin1(item.name));
            action = sub->menuAction();
            (std::string_view(item.name) == "SortMenu" ? sortMenu_ : searchColumnMenu_) = sub;
        } else {
            action = exPopupMenu1_->addAction(caption);
        }
        // The name is the key for everything after this: the lookups below, the wiring by name and
        // the hiding of items when the menu opens.
        action->setObjectName(QString::fromLatin1(item.name));
        setActionImage(action, item.image);
        if (item.hint) {
            // Only items given a hint show one (the others keep their text).
            action->setToolTip(QString::fromUtf8(item.hint));
            exPopupMenu1_->setToolTipsVisible(true);
        }
        if (item.command) {
            // The lambda keeps its own copy of the command and so does not depend on the loop's
            // item.
            const TableCommand command = *item.command;
            connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        }
    }
    // n1_, groupedMenu_ and n5_ are used without a check right after this loop, so the menu table
    // must contain N1, GroupedMenu and N5.
    for (QAction* action : exPopupMenu1_->actions())
        if (action->objectName() == QLatin1String("N1"))
            n1_ = action;
        else if (action->objectName() == QLatin1String("Excel1"))
            excel1_ = action;
        else if (action->objectName() == QLatin1String("GroupedMenu"))
            groupedMenu_ = action;
        else if (action->objectName() == QLatin1String("N5"))
            n5_ = action;
    // The tick is itself the stored state of the info line, which infoLineOn reads; it starts
    // switched on.
    n1_->setCheckable(true);
    n1_->setChecked(true);
    // Ticked while the list shows the hierarchy, and while the tree is short.
    groupedMenu_->setCheckable(true);
    n5_->setCheckable(true);
    // Wires items by name to direct calls. An item that also has a command in the table would run
    // both, since the connections add up.
    for (QAction* action : exPopupMenu1_->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("N12"))
            connect(action, &QAction::triggered, edit1_, &QLineEdit::copy);
        else if (name == QLatin1String("N14"))
            connect(action, &QAction::triggered, edit1_, &QLineEdit::paste);
        else if (name == QLatin1String("N15"))
            connect(action, &QAction::triggered, edit1_, &QLineEdit::selectAll);
        else if (name == QLatin1String("Excel1"))
            connect(action, &QAction::triggered, this, [this] { Excel1Click(); });
        else if (name == QLatin1String("N4"))
            connect(action, &QAction::triggered, this, [this] { N4Click(); });
        else if (name == QLatin1String("N8"))
            connect(action, &QAction::triggered, this, [this] {
                if (grid_->widget()->isVisible())
                    grid_->widget()->setFocus();
            });
        else if (name == QLatin1String("N7"))
            connect(action, &QAction::triggered, this, [this] {
                if (TreeAvailable)
                    treeView1_->setFocus();
            });
        else if (name == QLatin1String("N16"))
            connect(action, &QAction::triggered, treeView1_, &QTreeWidget::expandAll);
        else if (name == QLatin1String("N17"))
            connect(action, &QAction::triggered, treeView1_, &QTreeWidget::collapseAll);
    }
    connect(exPopupMenu1_, &QMenu::aboutToShow, this, [this] {
        // Worked out anew at each opening, from the focused part and whether there is a tree.
        // Every action is set either way, so one hidden last time comes back when it applies
        // again.
        const auto hidden = hiddenMenuItems(focusedPart(), TreeAvailable);
        for (QAction* action : exPopupMenu1_->actions())
            action->setVisible(!hidden.contains(action->objectName().toStdString()));
    });
    for (QWidget* w : {static_cast<QWidget*>(edit1_), static_cast<QWidget*>(label4_),
                       static_cast<QWidget*>(treeView1_), static_cast<QWidget*>(panel2_), grid_->widget()}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in the coordinates of the widget that was clicked, so that same
        // widget must map it to the screen.
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { exPopupMenu1_->popup(w->mapToGlobal(at)); });
    }
}

// Valid only after buildContextMenu, which sets n1_.
bool TF_Search::infoLineOn() const
{
    return n1_->isChecked();
}

// ---- What SearchTable asks of the window --------------------------------------

void TF_Search::ShowSystemError(const std::string& message, const std::string& place)
{
    // An error can come while the window is not yet shown; the box then belongs to the parent
    // window instead. It blocks until it is answered.
    QMessageBox box(QMessageBox::NoIcon, QString(), qtText(systemErrorText(message, place)), QMessageBox::Ok,
                    isVisible() ? this : parentWidget());
    box.setObjectName(QStringLiteral("SystemErrorBox"));
    box.exec();
}

int TF_Search::visibleRowCount() const
{
    return grid_->visibleRowCount();
}

void TF_Search::progressShow(int maximum)
{
    QProgressBar* gauge = fSearchProgressBar_->Gauge1();
    fSearchProgressBar_->show();
    gauge->setRange(0, maximum);
    // Painted at once, without waiting for the event loop to get a turn during the load.
    fSearchProgressBar_->repaint();
}

void TF_Search::progressAdvance(int recordsLoaded)
{
    // With the progress window hidden, the call does nothing.
    if (!fSearchProgressBar_->isVisible())
        return;
    QProgressBar* gauge = fSearchProgressBar_->Gauge1();
    // When the count passes the end, the bar starts over with a range of the same width. With 0 to
    // 100 and 101 records loaded, the range becomes 100 to 200 and the bar stands near its start,
    // while the label goes on showing the full count.
    if (gauge->maximum() < recordsLoaded) {
        const int width = gauge->maximum() - gauge->minimum();
        gauge->setRange(gauge->maximum(), gauge->maximum() + width);
    }
    gauge->setValue(recordsLoaded);
    fSearchProgressBar_->Label4()->setText(QString::number(recordsLoaded));
    fSearchProgressBar_->repaint();
}

void TF_Search::progressClose()
{
    QProgressBar* gauge = fSearchProgressBar_->Gauge1();
    // Filled and painted before it is hidden, so that a load with fewer records than expected
    // still ends on a full bar.
    gauge->setValue(gauge->maximum());
    fSearchProgressBar_->repaint();
    fSearchProgressBar_->hide();
    gauge->setValue(0);
}

void TF_Search::loadCaptionsChanged()
{
    label4_->setText(QStringLiteral("открытие..."));
    setWindowTitle(QStringLiteral(" загрузка справочника \"") + qtText(DisplayName) + QStringLiteral("\""));
    label1_->setText(QStringLiteral("Настройки пользователя: ") + qtText(UserFolder));
}

// ---- Hint, status panels ---------------------------------

void TF_Search::ShowTimedHint(const std::string& text)
{
    // A hint still on the screen is reused with the new text.
    if (!hintWindow_) {
        hintWindow_ = new QLabel(this, Qt::ToolTip);
        hintWindow_->setObjectName(QStringLiteral("HintWindow"));
        hintWindow_->setMaximumWidth(200);
        hintWindow_->setWordWrap(true);
    }
    // Kept in a field because PlaceHint sets the text again each time the pointer moves.
    hintText_ = " " + text + " ";
    PlaceHint();
    // Starting a running timer begins its interval again: a second hint 600 ms after the first
    // stays its full 1000 ms.
    timer("HintTimeOut")->start();
}

void TF_Search::PlaceHint()
{
    if (!hintWindow_)
        return;
    hintWindow_->setText(qtText(hintText_));
    hintWindow_->setPalette(QApplication::palette("QToolTip"));
    hintWindow_->adjustSize();
    // Set off to the right of and below the pointer, so that the hint does not lie under it.
    hintWindow_->move(QCursor::pos() + QPoint(10, 20));
    hintWindow_->show();
    hintWindow_->repaint();
}

void TF_Search::mouseMoveEvent(QMouseEvent* event)
{
    // Moving the hint does not restart its timer, so it still goes away on time.
    if (hintWindow_)
        PlaceHint();
    QDialog::mouseMoveEvent(event);
}

void TF_Search::refreshStatusPanels()
{
    // The row sync keeps its own copies of these two flags, so a change to either reaches it only
    // when they are passed on, as here.
    rowSync_->infoLineOn = infoLineOn();
    rowSync_->hiddenGridMode = HiddenGridMode;
    // Panels 2 and 3 describe the tree, so without one they are hidden and their contents left as
    // they were.
    statusBar1_->setPanelVisible(2, TreeAvailable);
    statusBar1_->setPanelVisible(3, TreeAvailable);
    if (TreeAvailable) {
        if (ShortTree)
            statusBar1_->setPanel(2, QStringLiteral("сокращ.дрв"));
        else
            statusBar1_->setPanel(2, QStringLiteral("подроб.дрв"), table_image::ShortTree, kFullTreeTextShift);
        if (HierarchyMode)
            statusBar1_->setPanel(3, QStringLiteral("по группам"), table_image::Hierarchy);
        else
            statusBar1_->setPanel(3, QStringLiteral("по всем"));
    }
    if (infoLineOn())
        statusBar1_->setPanel(4, QStringLiteral("инфо вкл."), table_image::InfoLine);
    else
        statusBar1_->setPanel(4, QStringLiteral("инфо выкл."));
    MarkSortMenu();
    // Null when no column is sorted, and the picture index is then -1. With several sorted columns
    // the arrow shows the direction of the first.
    const TableColumn* sorted = firstSortedColumn();
    statusBar1_->setPanel(
        5, qtText(sortPanelText()),
        sorted ? (sorted->sortMarker == SortMarker::Up ? table_image::SortUp : table_image::SortDown) : -1);
}

} // namespace vendrok::app
