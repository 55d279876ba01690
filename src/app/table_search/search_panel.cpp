/*
 * Puts a search box, a history drop-down and two labels around a ContextSearch. A change of the
 * text restarts a debounce timer, and its tick runs the search step and refreshes the history and
 * the label. Keys pressed in the box come through the event filter, and keys typed elsewhere in
 * the window come through typedElsewhere. A second timer swaps the two labels while a restriction
 * is in force.
 */
#include "app/table_search/search_panel.h"

#include "app/table_search/search_characters.h"
#include "app/table_search/table_search_host.h"
#include "platform/dataset/data_set.h"
#include "platform/ui/timer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace vendrok::app {

namespace {

constexpr int kHistoryRows = SearchHistory::kShown;

} // namespace

SearchPanel::SearchPanel(TableSearchHost& host, QWidget* parent)
    : QWidget(parent), host_(host), search_(host), filterTimer_(ui::createTimer()),
      frozenTimer_(ui::createTimer())
{
    setObjectName(QStringLiteral("SearchPanel"));
    label4_ = new QLabel(this);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setToolTip(QStringLiteral(" смена столбца F10 "));
    label4_->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; font-size: 13px;"));
    label5_ = new QLabel(QStringLiteral("Внимание! сложный поиск!"), this);
    label5_->setObjectName(QStringLiteral("Label5"));
    label5_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    label5_->hide();

    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("Edit1"));
    // The history list sits behind the box; only its drop-down button shows.
    history_ = new QComboBox(this);
    history_->setObjectName(QStringLiteral("ComboBox1"));
    history_->setMaxVisibleItems(kHistoryRows);
    history_->setFocusPolicy(Qt::ClickFocus);
    history_->setFixedWidth(history_->sizeHint().height());
    // The column label names the search box for screen readers; the history
    // button has no caption of its own.
    label4_->setBuddy(edit_);
    history_->setAccessibleName(QStringLiteral("история поиска"));

    auto* labels = new QHBoxLayout;
    labels->setContentsMargins(0, 0, 0, 0);
    labels->addWidget(label4_);
    labels->addWidget(label5_);
    labels->addStretch();
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(edit_, 1);
    line->addWidget(history_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(labels);
    layout->addLayout(line);

    filterTimer_->setCallback([this] { runSearchStep(); });
    frozenTimer_->setCallback([this] { blink(); });
    // Fires for setText and clear too, so code that changes the box starts the debounce as typing
    // does.
    connect(edit_, &QLineEdit::textChanged, this, [this] { searchAgainSoon(); });
    // Enter on an entry or a click on it: the entry becomes the search text.
    connect(history_, &QComboBox::activated, this,
            [this](int index) { editWith(history_->itemText(index)); });
    edit_->installEventFilter(this);
    refreshLabel();
}

SearchPanel::~SearchPanel() = default;

bool SearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == edit_)
        return editKey(static_cast<const QKeyEvent&>(*event));
    return QWidget::eventFilter(watched, event);
}

void SearchPanel::editWith(const QString& text)
{
    // Leaving the history list closes it.
    if (history_->view()->isVisible())
        history_->hidePopup();
    edit_->setText(text);
    edit_->setFocus();
    // The cursor goes to the end with nothing selected, so the next character is appended.
    edit_->end(false);
}

// Returns true when the key was taken. With abc in the box, d typed in the grid leaves only d
// there, and the focus moves to the box so that what follows is appended to it.
bool SearchPanel::typedElsewhere(const QKeyEvent& key)
{
    // Only typed characters move; Ctrl and Alt combinations are commands.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key.key() == Qt::Key_Backspace) {
        QString text = edit_->text();
        text.chop(1);
        editWith(text);
        return true;
    }
    const QString typed = key.text();
    if (typed.size() != 1 || !isSearchCharacter(typed.at(0).unicode()))
        return false;
    // A new search starts with the typed character.
    editWith(typed);
    return true;
}

// True keeps the key from the box; false lets the box edit its text as usual.
bool SearchPanel::editKey(const QKeyEvent& key)
{
    platform::DataSet& table = host_.searchTable();
    switch (key.key()) {
    case Qt::Key_Down:
        if (key.modifiers() & Qt::AltModifier) {
            history_->setFocus();
            history_->showPopup();
            return true;
        }
        // Down without Alt moves as Page Down does: one record on, with the focus handed to the
        // grid. With a closed table only the focus moves.
        [[fallthrough]];
    case Qt::Key_PageDown:
        host_.focusGrid();
        if (table.active())
            table.next();
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        host_.focusGrid();
        if (table.active())
            table.prior();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        host_.focusGrid();
        host_.requestRepaint();
        host_.searchLineEntered();
        return true;
    default:
        return false;
    }
}

void SearchPanel::selectAllSearchText()
{
    edit_->selectAll();
}

void SearchPanel::runSearchStep()
{
    // flushPendingSearch also comes here ahead of the tick, which would otherwise repeat the step.
    filterTimer_->stop();
    search_.searchStep(edit_->text().toStdString());
    refreshHistory();
    refreshLabel();
}

void SearchPanel::searchAgainSoon()
{
    filterTimer_->stop();
    filterTimer_->start(kDebounceMs);
}

void SearchPanel::flushPendingSearch()
{
    if (filterTimer_->isActive())
        runSearchStep();
}

void SearchPanel::restrictToFound()
{
    // Narrow what the typed text finds, also when its pause has not run out.
    flushPendingSearch();
    search_.restrictToFound(edit_->text().toStdString());
    refreshLabel();
    // The timer starts even if nothing was restricted; its first tick then stops it.
    frozenTimer_->start(kBlinkMs);
}

void SearchPanel::showAll()
{
    edit_->clear();
    // Clearing a box that held text has just started the timer through textChanged, so the stop
    // has to come after it.
    filterTimer_->stop();
    search_.showAll();
    refreshLabel();
}

void SearchPanel::clearSearch()
{
    edit_->clear();
    // Same order as in showAll; the restriction and the column stay, so the label needs no
    // refresh.
    filterTimer_->stop();
    search_.clearSearch();
}

void SearchPanel::searchCurrentColumn()
{
    setSearchColumn(host_.currentColumn());
}

void SearchPanel::setSearchColumn(int index)
{
    if (search_.setSearchColumn(index, edit_->text().toStdString()))
        searchAgainSoon();
    refreshLabel();
}

QMenu* SearchPanel::makeSearchColumnMenu(QWidget* parent)
{
    auto* menu = new QMenu(QStringLiteral("столбе&ц для поиска..."), parent);
    menu->setObjectName(QStringLiteral("SearchColumn"));
    const auto columns = host_.searchColumns();
    int number = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].visible)
            continue;
        // The number shown counts visible columns, the index all of them: with the second of three
        // columns hidden, the items read 1 and 2 and select indexes 0 and 2.
        const int index = static_cast<int>(i);
        QAction* item = menu->addAction(QString::number(++number) + QLatin1Char(' ') +
                                        QString::fromStdString(columns[i].title));
        item->setCheckable(true);
        // Titles and check mark are taken once, so a menu has to be made anew after the columns or
        // the searched one change.
        item->setChecked(index == search_.searchColumnIndex());
        connect(item, &QAction::triggered, this, [this, index] { setSearchColumn(index); });
    }
    return menu;
}

void SearchPanel::resetForShow()
{
    search_.resetForShow();
    frozenTimer_->stop();
    label5_->hide();
    label4_->show();
    refreshHistory();
    refreshLabel();
}

void SearchPanel::refreshHistory()
{
    const QSignalBlocker block(history_);
    history_->clear();
    for (const std::string& entry : search_.history().entries())
        history_->addItem(QString::fromStdString(entry));
    // The first item added to an empty combo box becomes current; -1 takes that back.
    history_->setCurrentIndex(-1);
}

void SearchPanel::refreshLabel()
{
    label4_->setText(QString::fromStdString(search_.columnLabelText()));
}

void SearchPanel::blink()
{
    if (search_.restrictOn()) {
        // The state of label4_ is read for label5_ before the next line flips it, so exactly one
        // of them shows. isHidden asks about the label itself, so they alternate also while the
        // window is hidden.
        label5_->setVisible(!label4_->isHidden());
        label4_->setVisible(label4_->isHidden());
        return;
    }
    frozenTimer_->stop();
    label5_->hide();
    label4_->show();
}

} // namespace vendrok::app
