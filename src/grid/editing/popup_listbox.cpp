/*
 * Runs the drop-down list beside an editor that keeps the focus. Typed keys build up a timed
 * search text that moves the current row, while hovering and the wheel move it directly. Releasing
 * the left button hands the decision to the owner through CloseUp. The size grip records when the
 * user has resized the list.
 */
#include "grid/editing/popup_listbox.h"

#include "grid/dropdown/drop_down_owner.h"
#include "grid/dropdown/size_grip.h"
#include "platform/clock.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace vendrok::grid {

namespace {
constexpr int kMinimumItemHeight = 11;
}

TPopupListbox::TPopupListbox(IDropDownOwnerEx* owner, QWidget* parent)
    : QListWidget(parent), owner_(owner), clock_(&platform::SystemClock::instance())
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setMouseTracking(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMinimumSize(TSizeGripEx::MinimumParentSize());
    sizeGrip_ = new TSizeGripEx(this);
    sizeGrip_->SetTriangleWindow(true);
    sizeGrip_->OnParentResized = [this] { userResized_ = true; };
}

TPopupListbox::~TPopupListbox() = default;

int TPopupListbox::ItemHeight() const
{
    // The floor keeps rows usable with tiny fonts: a font height of 9 still gives 11.
    return std::max(kMinimumItemHeight, fontMetrics().height());
}

void TPopupListbox::SetItems(const QStringList& items)
{
    clear();
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, this);
        // The height is fixed when the list is filled, so items already present keep it if the
        // font changes later.
        item->setSizeHint(QSize(0, ItemHeight()));
    }
}

bool TPopupListbox::ProcessSearchKey(QChar key)
{
    if (key == QChar(u'\b') || key == QChar(27)) {
        searchText_.clear();
        // The search is emptied, but the key counts as not consumed, so the caller can still act
        // on it.
        return false;
    }
    if (key.unicode() < 32) {
        return false;
    }
    const qint64 now = clock_->monotonicMs();
    // The pause is measured from the last accepted key: after one at 1000 ms, a key at 3000 still
    // extends the text, and one at 3001 starts afresh.
    if (searchStarted_ && now - searchTick_ > kSearchPauseMs) {
        searchText_.clear();
    }
    searchStarted_ = true;
    searchTick_ = now;
    // At the length limit further characters are consumed without effect, though they still renew
    // the pause. When no line matches, the current row stays and the text is kept.
    if (searchText_.size() < kMaxSearchLength) {
        searchText_ += key;
        for (int i = 0; i < count(); ++i) {
            if (item(i)->text().startsWith(searchText_, Qt::CaseInsensitive)) {
                setCurrentRow(i);
                break;
            }
        }
    }
    return true;
}

void TPopupListbox::keyPressEvent(QKeyEvent* e)
{
    const QString text = e->text();
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Escape) {
        // These keys clear the search and still go on to the list's own handling below.
        searchText_.clear();
    } else if (text.size() == 1 && !text.front().isNull() && text.front().unicode() >= 32 &&
               ProcessSearchKey(text.front())) {
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void TPopupListbox::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() == Qt::NoButton) {
        // Hovering over empty space leaves the current row alone.
        if (QListWidgetItem* under = itemAt(e->position().toPoint())) {
            setCurrentItem(under);
        }
        return;
    }
    QListWidget::mouseMoveEvent(e);
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent* e)
{
    QListWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && owner_ != nullptr) {
        // The position is tested against the viewport, so a release outside it closes the list
        // without accepting.
        owner_->CloseUp(viewport()->rect().contains(e->position().toPoint()));
    }
}

void TPopupListbox::wheelEvent(QWheelEvent* e)
{
    const int step = e->angleDelta().y() < 0 ? 1 : -1;
    // The inner max keeps the upper bound from falling below zero on an empty list, which clamp
    // does not allow. With five rows, a step down from row 4 stays at 4.
    const int row = std::clamp(currentRow() + step, 0, std::max(0, count() - 1));
    if (count() > 0) {
        setCurrentRow(row);
    }
    e->accept();
}

void TPopupListbox::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    // The grip is placed after the base class has handled the new size.
    sizeGrip_->UpdatePosition();
}

} // namespace vendrok::grid
