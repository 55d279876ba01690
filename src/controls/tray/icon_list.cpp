/*
 * Holds icons in order, each with the file bytes it was loaded from, if any, and converts the list
 * to and from a stream. Edits check their indexes, change entries_ and report through Changed,
 * which stays silent while updateCount_ is above zero. Loading splits the stream with
 * readIconStream and decodes each file; saving prefers the kept bytes, encodes the other icons and
 * joins all with writeIconStream. Replacing an icon drops its bytes, so a save cannot bring back
 * the old picture.
 */
#include "controls/tray/icon_list.h"

#include "controls/tray/icon_stream.h"
#include "platform/ui/control_error.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace vendrok::controls {

namespace {

constexpr auto iconFormat = "ico";

QByteArray iconFile(const QIcon& icon)
{
    if (icon.isNull())
        return QByteArray();
    // The largest picture the icon has; an icon file holds up to 256 pixels.
    QSize size(32, 32);
    // Sizes 16, 48 and 512 give 48: 512 is over the limit and 16 does not beat the starting 32. An
    // icon that lists no sizes is asked for 32.
    const QList<QSize> sizes = icon.availableSizes();
    for (const QSize& s : sizes)
        if (s.width() <= 256 && s.height() <= 256 && s.width() * s.height() > size.width() * size.height())
            size = s;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, iconFormat);
    if (!writer.write(icon.pixmap(size).toImage()))
        throw ui::ControlError("The icon cannot be written: " + writer.errorString().toStdString());
    return bytes;
}

// Every picture the reader has, as one icon; a null icon when it has none.
QIcon readIcon(QImageReader& reader)
{
    QIcon icon;
    do {
        const QImage image = reader.read();
        // A picture that cannot be decoded ends the loop, and those read before it are kept.
        if (image.isNull())
            break;
        icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    return icon;
}

QIcon iconFromFile(const QByteArray& file)
{
    QBuffer buffer;
    // QBuffer accepts new data only while it is closed, so this comes before open.
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, iconFormat);
    return readIcon(reader);
}

// Copies of one icon share its key.
bool sameIcon(const QIcon& a, const QIcon& b)
{
    // Pixels are not compared: two icons loaded separately from one file count as different.
    return a.isNull() ? b.isNull() : a.cacheKey() == b.cacheKey();
}

} // namespace

TIconList::TIconList(QObject* parent) : PersistentObject(parent) {}

void TIconList::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw ui::ControlError("List index out of bounds (" + std::to_string(index) + ")");
}

void TIconList::Changed()
{
    if (updateCount_ == 0)
        emit OnChange();
}

void TIconList::EndUpdate()
{
    // A surplus call is ignored and the counter never falls below zero. After two BeginUpdate
    // calls the first EndUpdate is silent and the second reports, even if nothing changed.
    if (updateCount_ > 0 && --updateCount_ == 0)
        Changed();
}

QIcon TIconList::Get(int index) const
{
    checkIndex(index);
    return entries_[static_cast<std::size_t>(index)].icon;
}

void TIconList::Put(int index, const QIcon& icon)
{
    // With three entries, index 3 grows the list and passes the check below, while 4 raises the
    // error.
    if (index == Count())
        entries_.emplace_back();
    checkIndex(index);
    entries_[static_cast<std::size_t>(index)] = Entry{icon, {}};
    Changed();
}

int TIconList::Add(const QIcon& icon)
{
    entries_.push_back(Entry{icon, {}});
    Changed();
    return Count() - 1;
}

void TIconList::Insert(int index, const QIcon& icon)
{
    // Count() is a valid place to insert but not a valid entry, so checkIndex is called only to
    // raise its error.
    if (index < 0 || index > Count())
        checkIndex(index);
    entries_.insert(entries_.begin() + index, Entry{icon, {}});
    Changed();
}

int TIconList::AddResource(const QString& resourceName)
{
    InsertResource(Count(), resourceName);
    return Count() - 1;
}

void TIconList::InsertResource(int index, const QString& resourceName)
{
    QImageReader reader(resourceName);
    const QIcon icon = readIcon(reader);
    // Tested before Insert, so a name without an icon leaves the list unchanged.
    if (icon.isNull())
        throw ui::ControlError("Resource " + resourceName.toStdString() + " not found");
    Insert(index, icon);
}

void TIconList::Delete(int index)
{
    checkIndex(index);
    entries_.erase(entries_.begin() + index);
    Changed();
}

void TIconList::Clear()
{
    BeginUpdate();
    // Always ends the update, also when nothing was there to delete.
    struct End {
        TIconList* list;
        ~End() { list->EndUpdate(); }
    } end{this};
    // From the back, so no remaining entry has to shift; the open update folds the reports of all
    // deletions into one.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

void TIconList::ExchangeIcons(int i, int j)
{
    checkIndex(i);
    checkIndex(j);
    // Whole entries are swapped, so the kept file bytes travel with their icon.
    std::swap(entries_[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(j)]);
    Changed();
}

void TIconList::Move(int from, int to)
{
    if (from == to)
        return;
    checkIndex(from);
    checkIndex(to);
    Entry moved = std::move(entries_[static_cast<std::size_t>(from)]);
    entries_.erase(entries_.begin() + from);
    // The target is the index after the move: A B C D with 0 moved to 2 becomes B C D, then B C A
    // D.
    entries_.insert(entries_.begin() + to, std::move(moved));
    Changed();
}

// A null icon finds the first empty entry.
int TIconList::IndexOf(const QIcon& icon) const
{
    for (int i = 0; i < Count(); ++i)
        if (sameIcon(entries_[static_cast<std::size_t>(i)].icon, icon))
            return i;
    return -1;
}

void TIconList::Assign(const TIconList* other)
{
    if (other == this)
        return;
    BeginUpdate();
    // The copied icons keep their cache keys, so DiffersFrom finds no difference right after an
    // Assign.
    entries_ = other ? other->entries_ : std::vector<Entry>();
    EndUpdate();
}

void TIconList::Assign(const QIcon& icon)
{
    BeginUpdate();
    entries_.assign(1, Entry{icon, {}});
    EndUpdate();
}

bool TIconList::DiffersFrom(const TIconList* ancestor) const
{
    if (ancestor == nullptr)
        return Count() > 0;
    if (ancestor->Count() != Count())
        return true;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!sameIcon(entries_[i].icon, ancestor->entries_[i].icon))
            return true;
    return false;
}

QByteArray TIconList::SaveToStream() const
{
    std::vector<QByteArray> files;
    files.reserve(entries_.size());
    // A loaded file may hold several sizes, while iconFile writes a single picture; using the kept
    // bytes preserves them all.
    for (const Entry& e : entries_)
        files.push_back(e.file.isEmpty() ? iconFile(e.icon) : e.file);
    return writeIconStream(files);
}

void TIconList::LoadFromStream(const QByteArray& stream)
{
    const std::optional<std::vector<QByteArray>> files = readIconStream(stream);
    if (!files)
        throw ui::ControlError("The icon list stream is damaged");
    std::vector<Entry> loaded;
    loaded.reserve(files->size());
    for (const QByteArray& file : *files) {
        if (file.isEmpty()) {
            loaded.emplace_back();
            continue;
        }
        const QIcon icon = iconFromFile(file);
        // Every earlier entry, empty ones included, is already in loaded, so its size is the
        // zero-based index of the failing one.
        if (icon.isNull())
            throw ui::ControlError("Entry " + std::to_string(loaded.size()) +
                                   " of the icon list stream holds no icon");
        loaded.push_back(Entry{icon, file});
    }
    BeginUpdate();
    entries_ = std::move(loaded);
    EndUpdate();
}

} // namespace vendrok::controls
