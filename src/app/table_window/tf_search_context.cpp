#include "app/common/qt_text.h"
#include "app/group_tree/row_sync.h"
#include "app/table_search/search_options.h"
#include "app/table_search/search_panel.h"
#include "app/table_search/search_words.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/table_status_bar.h"
#include "app/table_window/tf_search.h"
#include "app/table_window/tf_search_param.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vendrok::app {

namespace {

// In the hidden-grid mode the grid shows once the words have more letters.
constexpr std::size_t kHiddenGridWordsLength = 3;

} // namespace

// The search line replaces the window's own box, history list and labels;
// the window keeps pointers to its parts for focus, menus and Tab.
void TF_Search::buildSearch()
{
    searchPanel_ = new SearchPanel(*this, panel1_);
    edit1_ = searchPanel_->searchBox();
    comboBox1_ = searchPanel_->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    label4_ = searchPanel_->findChild<QLabel*>(QStringLiteral("Label4"));
    QFont editFont = edit1_->font();
    editFont.setBold(true);
    editFont.setPixelSize(16);
    edit1_->setFont(editFont);
    rowSync_ = std::make_unique<RowSync>(*this);
    rowSync_->hideInfoLabels = [this] {
        label1_->hide();
        label2_->hide();
        label3_->hide();
    };
}

platform::DataSet& TF_Search::searchTable()
{
    return Tbl();
}

bool TF_Search::windowShowing() const
{
    return isVisible();
}

std::vector<SearchColumnInfo> TF_Search::searchColumns() const
{
    // The window takes the columns back whenever the operator moves or
    // hides one in the grid.
    std::vector<SearchColumnInfo> list;
    for (const TableColumn& c : columns())
        list.push_back({c.fieldName, c.title, c.visible});
    return list;
}

int TF_Search::currentColumn() const
{
    return grid_ ? grid_->currentColumn() : -1;
}

void TF_Search::setCurrentColumn(int index)
{
    grid_->setCurrentColumn(index);
}

void TF_Search::markSearchColumnTitle(int index)
{
    grid_->markSearchedTitle(index, searchOptionsFrom(*fSearchParam_).fontColor);
}

void TF_Search::setStatusPanelText(int panel, const std::string& text)
{
    if (panel == 0)
        rowSync_->hiddenGridMode = HiddenGridMode;
    if (HiddenGridMode && panel <= 1)
        return;
    statusBar1_->setPanel(panel, qtText(text));
    statusBar1_->repaint();
}

void TF_Search::highlightFoundWords(const FoundWordsHighlight& highlight)
{
    if (grid_)
        grid_->setFoundWords(highlight);
}

void TF_Search::searchWordsApplied(const std::vector<std::string>& words)
{
    // A very large table shows its rows only once the words narrow it.
    if (HiddenGridMode)
        grid_->widget()->setVisible(searchWordsLength(words) > kHiddenGridWordsLength);
}

void TF_Search::requestRepaint()
{
    grid_->widget()->update();
}

void TF_Search::focusGrid()
{
    if (grid_->widget()->isVisible())
        grid_->widget()->setFocus();
}

void TF_Search::searchLineEntered()
{
    QWidget* grid = grid_->widget();
    if (AllowPick != 2 || !grid->isVisible())
        return;
    // As if the operator pressed Enter again, now in the grid: the window's
    // keys and the grid's own see it as they see a real one.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(grid, &press);
    QApplication::sendEvent(grid, &release);
}

void TF_Search::savePosition()
{
    SavePosition();
}

void TF_Search::restorePosition()
{
    // With words a lost record gives the first element found.
    LastWordIndex = static_cast<int>(searchPanel_->search().searchWords().size()) - 1;
    RestorePosition();
}

std::string TF_Search::countFoundText()
{
    return CountFoundText();
}

void TF_Search::showTimedHint(const std::string& text)
{
    ShowTimedHint(text);
}

} // namespace vendrok::app
