#pragma once

#include "platform/dataset/data_set.h"

namespace vendrok::platform {

class DataSource;
class Field;

// A control's view of a data set through a data source: a window of up to
// bufferCount() rows within the data set's buffer window (data_set.h gives
// the window rules), and the notices of what changed. Subclass it and
// override the notices the control needs.
//
// The link's rows
//   recordCount() rows are buffered for this link (at most bufferCount());
//   activeRecord() is the current record's row among them. A control that
//   draws rows sets activeRecord(r) for each row r it reads (the fields then
//   read that row) and must set the old value back when done; this moves no
//   cursor and sends no notice. Setting a row outside 0..recordCount()-1
//   changes nothing. Changing bufferCount() refills the window at once
//   (records before and after the current one) and sends no notice; read
//   recordCount() afterwards.
//   When links with different buffer counts share a data set, the data set
//   buffers the largest count and each link sees the part of it that keeps
//   its active record in view.
//
// The notices (when each fires: see data_set.h)
//   activeChanged: the data set opened or closed, or the link was attached
//     to or detached from an open one (active() is already the new state).
//   dataSetChanged: anything may have changed; re-read every row.
//   dataSetScrolled(distance): the rows moved by `distance` records towards
//     the end of the data (negative: towards the start); rows still in the
//     window keep their contents; 0 means only the active record moved.
//   recordChanged(field): the active record changed; one field, or all
//     (nullptr).
//   editingChanged: editing() changed.
//   layoutChanged: fields were shown, hidden, relabelled or reordered.
//   focusControl(field): bring that field into view and focus it; answer
//     true when this link took the focus, and the links after it do not
//     hear the request.
//   updateData: write any pending edited text into the fields now (the
//     data set is about to post).
//   fieldRemoved(field): the field is about to be destroyed (the data set
//     is closed then); drop every reference to it. Sent whatever the link's
//     state, also while controls are disabled.
// Defaults: dataSetScrolled and layoutChanged call dataSetChanged, which
// calls recordChanged(nullptr); the others do nothing.
class DataLink {
public:
    DataLink() = default;
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;
    virtual ~DataLink();

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    DataSet* dataSet() const;
    // Set by a container that binds all the controls it holds to its own
    // source: the control then may not bind the link elsewhere.
    bool dataSourceFixed() const { return dataSourceFixed_; }
    void setDataSourceFixed(bool fixed) { dataSourceFixed_ = fixed; }

    bool active() const { return active_; }
    bool editing() const { return editing_; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    int bufferCount() const { return bufferCount_; }
    void setBufferCount(int count);
    int recordCount() const;
    int activeRecord() const;
    void setActiveRecord(int row);

    // Puts the data set into edit mode unless the link is read-only or its
    // source forbids automatic editing; answers editing().
    bool edit();
    // Runs updateData once (not again while it is running).
    void updateRecord();

protected:
    virtual void activeChanged() {}
    virtual void dataSetChanged() { recordChanged(nullptr); }
    virtual void dataSetScrolled(int) { dataSetChanged(); }
    virtual void recordChanged(Field*) {}
    virtual void editingChanged() {}
    virtual void layoutChanged() { dataSetChanged(); }
    virtual bool focusControl(Field&) { return false; }
    virtual void updateData() {}
    virtual void fieldRemoved(Field&) {}

private:
    friend class DataSource;
    friend class DataSet;

    // True when the link took the notice for itself (a focus request).
    bool dataEvent(DataEvent event, int info, Field* field);
    void updateState();
    // Keeps the link's rows on the same records after the data set's window
    // moved by `shift` rows towards the end, then keeps the active record in
    // view; answers how far the link's first row moved.
    int windowMoved(int shift);

    DataSource* source_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
    bool dataSourceFixed_ = false;
    bool updating_ = false;
    int bufferCount_ = 1;
    int firstRecord_ = 0;
};

} // namespace vendrok::platform
