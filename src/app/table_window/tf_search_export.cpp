#include "app/common/qt_text.h"
#include "app/table_export/table_export_feed.h"
#include "app/table_search/search_panel.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/table_status_bar.h"
#include "app/table_window/tf_search.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>

#include <exception>

namespace vendrok::app {

namespace {

// While the export runs, the person's input goes nowhere but Esc is noted:
// the export lets pending events through between records, and a click or a
// key must not move the table or close the window under it.
class ExportInputGuard final : public QObject {
public:
    explicit ExportInputGuard(bool& escapeSeen) : escapeSeen_(escapeSeen) { qApp->installEventFilter(this); }
    ~ExportInputGuard() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                escapeSeen_ = true;
            return true;
        case QEvent::ShortcutOverride:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

private:
    bool& escapeSeen_;
};

} // namespace

void TF_Search::Excel1Click()
{
    if (!excel1_->isEnabled())
        return;
    // The export takes the rows the search finds as it walks them; the
    // window's close would clear the search under it.
    const CloseAfterWork::Work work(closeAfterWork_);
    if (!exportFeed_)
        exportFeed_ = std::make_unique<TableExportFeed>(*this);
    // The export writes what the typed text finds, also within its pause.
    searchPanel_->flushPendingSearch();
    takeColumnsFromGrid();
    std::string failure;
    {
        escapeSeen_ = false;
        ExportInputGuard guard(escapeSeen_);
        try {
            exportFeed_->Excel1Click();
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    grid_->widget()->update();
    if (!failure.empty())
        ShowSystemError(failure, "Excel1");
}

std::vector<TableExportColumn> TF_Search::exportColumns() const
{
    std::vector<TableExportColumn> list;
    for (const TableColumn& c : grid_->currentColumns())
        list.push_back({c.fieldName, c.title, c.width, c.visible, c.alignment});
    return list;
}

platform::DataSet& TF_Search::exportTable()
{
    return Tbl();
}

std::string TF_Search::displayName() const
{
    return DisplayName;
}

bool TF_Search::escapePressed()
{
    QCoreApplication::processEvents();
    const bool seen = escapeSeen_;
    escapeSeen_ = false;
    return seen;
}

std::string TF_Search::applicationTitle() const
{
    return QApplication::applicationDisplayName().toStdString();
}

void TF_Search::setApplicationTitle(const std::string& title)
{
    QApplication::setApplicationDisplayName(qtText(title));
}

std::string TF_Search::caption() const
{
    return windowTitle().toStdString();
}

void TF_Search::setCaption(const std::string& caption)
{
    setWindowTitle(qtText(caption));
}

void TF_Search::setStatusText(const std::string& text)
{
    statusBar1_->setPanel(0, qtText(text));
    statusBar1_->repaint();
}

void TF_Search::repaintWindow()
{
    repaint();
}

void TF_Search::logLine(const std::string& line)
{
    if (OnExportLog)
        OnExportLog(line);
    else
        qInfo().noquote() << qtText(line);
}

} // namespace vendrok::app
