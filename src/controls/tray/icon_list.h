#pragma once

#include "controls/form_storage/persistent_object.h"

#include <QByteArray>
#include <QIcon>

#include <vector>

namespace vendrok::controls {

// An ordered list of icons (the frames of an animated tray icon). Entries are
// the list's own copies and may be empty. Every change ends in Changed(),
// which raises OnChange unless an update is under way (BeginUpdate/EndUpdate
// nest; the last EndUpdate reports once). Indexes out of range raise a
// ControlError.
class TIconList : public PersistentObject {
    Q_OBJECT

public:
    explicit TIconList(QObject* parent = nullptr);

    int Count() const { return static_cast<int>(entries_.size()); }
    QIcon Get(int index) const;
    // index == Count() appends an empty entry first.
    void Put(int index, const QIcon& icon);
    int Add(const QIcon& icon);
    void Insert(int index, const QIcon& icon);
    // An icon from a Qt resource or file path; a name that holds no icon
    // raises a ControlError.
    int AddResource(const QString& resourceName);
    void InsertResource(int index, const QString& resourceName);
    void Delete(int index);
    void Clear();
    void ExchangeIcons(int i, int j);
    void Move(int from, int to);
    // The first entry that is this icon (or a copy of it); -1 when none.
    int IndexOf(const QIcon& icon) const;

    // Copies every entry of another list; none clears the list.
    void Assign(const TIconList* other);
    // A one-entry list of the icon.
    void Assign(const QIcon& icon);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

    // The list as an "Icons" stream (each icon as an icon file).
    QByteArray SaveToStream() const;
    // Replaces the list by a stream's entries. A damaged stream, or an entry
    // that holds no icon, raises a ControlError and leaves the list as it was.
    void LoadFromStream(const QByteArray& stream);

    // Whether the list differs from another one (count or any entry); the
    // binary property is written only then, or, without one, when the list
    // holds any entry.
    bool DiffersFrom(const TIconList* ancestor) const;

signals:
    void OnChange();

protected:
    virtual void Changed();

private:
    struct Entry {
        QIcon icon;
        // The icon file an entry was read from, written back unchanged.
        QByteArray file;
    };

    void checkIndex(int index) const;

    std::vector<Entry> entries_;
    int updateCount_ = 0;
};

} // namespace vendrok::controls
