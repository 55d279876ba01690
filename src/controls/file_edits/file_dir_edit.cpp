/*
 * Gives file-name edits their folder glyph and their handling of dropped files. The drag handlers
 * and dropEvent share one filter, droppedFiles, so a drag is accepted on the same terms as the
 * drop. dropEvent then passes the names to TakeDroppedName, which the concrete edit supplies.
 */
#include "controls/file_edits/file_dir_edit.h"

#include "platform/ui/error_reporter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace vendrok::controls {

namespace {

// The longest name a drop hands on, in characters.
constexpr int maxDroppedName = 255;

// A folder over a sheet, one cell.
QImage folderGlyph()
{
    QImage image(12, 10, QImage::Format_RGB32);
    // This colour is the background; whatever the outline and the face leave unpainted keeps it.
    image.fill(qRgb(255, 0, 255));
    const QRgb ink = qRgb(0, 0, 0);
    const QRgb face = qRgb(255, 255, 0);
    for (int x = 0; x < 12; ++x) {
        image.setPixel(x, 2, ink);
        image.setPixel(x, 9, ink);
    }
    for (int x = 1; x < 5; ++x)
        image.setPixel(x, 1, ink);
    for (int y = 1; y < 10; ++y) {
        image.setPixel(0, y, ink);
        // The right edge starts one row lower than the left: at y = 1 the background is written
        // again, because the tab in that row covers only x = 1 to 4.
        image.setPixel(11, y, y >= 2 ? ink : qRgb(255, 0, 255));
    }
    for (int y = 3; y < 9; ++y)
        for (int x = 1; x < 11; ++x)
            image.setPixel(x, y, face);
    return image;
}

QStringList droppedFiles(const QMimeData* data)
{
    QStringList names;
    // Null data gives an empty list, which the callers treat as a refusal. URLs that are not local
    // files are passed over below.
    if (data == nullptr || !data->hasUrls())
        return names;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            names.append(url.toLocalFile().left(maxDroppedName));
    return names;
}

} // namespace

TFileDirEdit::TFileDirEdit(QWidget* parent) : TCustomComboEdit(parent)
{
    setGlyphKind(gkDefault);
    setButtonWidth(21);
}

QImage TFileDirEdit::DefaultGlyphBitmap() const
{
    // Drawn on the first call and kept; the copies returned share its pixels until one is changed.
    static const QImage glyph = folderGlyph();
    return glyph;
}

void TFileDirEdit::setAcceptFiles(bool on)
{
    acceptFiles_ = on;
    // Without this Qt sends the widget no drag events, so the handlers' own check of acceptFiles_
    // is not enough.
    setAcceptDrops(on);
}

void TFileDirEdit::BeforeDialog(QString& name, bool& action)
{
    emit OnBeforeDialog(name, action);
}

void TFileDirEdit::AfterDialog(QString& name, bool& action)
{
    emit OnAfterDialog(name, action);
}

void TFileDirEdit::focusAfterDialog()
{
    // A handler may have disabled or hidden the edit while the dialog was open; then the focus is
    // left alone.
    if (isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
}

void TFileDirEdit::dragEnterEvent(QDragEnterEvent* e)
{
    // Only files, never text: the name comes from the file manager.
    if (acceptFiles_ && !droppedFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TFileDirEdit::dragMoveEvent(QDragMoveEvent* e)
{
    // Tested again because Qt asks for an answer on moves too, and acceptFiles_ may have changed
    // since the drag entered.
    if (acceptFiles_ && !droppedFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TFileDirEdit::dropEvent(QDropEvent* e)
{
    const QStringList names = acceptFiles_ ? droppedFiles(e->mimeData()) : QStringList();
    if (names.isEmpty()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    ui::guarded([&] {
        // Cleared once before the loop, so the names of this drop do not join those of an earlier
        // one.
        ClearNameList();
        for (const QString& name : names) {
            TakeDroppedName(name);
            // With three files dropped and multipleNames_ off, only the first is taken.
            // OnDropFiles still follows once per drop, not per name.
            if (!multipleNames_)
                break;
        }
        emit OnDropFiles();
    });
}

} // namespace vendrok::controls
