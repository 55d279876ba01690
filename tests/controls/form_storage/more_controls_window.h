/*
 * Builds a window whose constructor creates the controls, gives them object names and tells the
 * storage which of their properties to keep. The entries from storedItems() have the form
 * "Component.Property", and the part before the dot has to equal an object name set in the
 * constructor. The steps therefore run in a fixed order: create and name the controls, add the
 * entries, then call Loaded().
 */
#pragma once

#include "controls/dates/date_edit.h"
#include "controls/dates/ex_calendar.h"
#include "controls/file_edits/directory_edit.h"
#include "controls/file_edits/filename_edit.h"
#include "controls/form_storage/form_storage.h"
#include "controls/menus/ex_popup_menu.h"
#include "controls/splitter/ex_splitter.h"
#include "controls/tray/ex_tray_icon.h"

#include <QWidget>

namespace vendrok::test {

// A window with a date edit, a folder and a file-name field, a calendar, a
// tray icon, a pop-up menu and a splitter, and
// a storage that keeps their published properties (settings before values).
class TF_MoreControls : public QWidget {
    Q_OBJECT

public:
    TF_MoreControls()
    {
        FormStorage1 = new controls::TFormStorage(this);
        // These two settings are made before Loaded(), which therefore runs with no options set
        // and with the registry turned off.
        FormStorage1->setOptions({});
        FormStorage1->setUseRegistry(false);
        DateEdit1 = new controls::TDateEdit(this);
        // Qt does not derive an object name from the member's name. An entry such as
        // "DateEdit1.Text" refers to this string, so a renamed control needs its entries in
        // storedItems() renamed as well.
        DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
        DE_ScalesDir = new controls::TDirectoryEdit(this);
        DE_ScalesDir->setObjectName(QStringLiteral("DE_ScalesDir"));
        FilenameEdit1 = new controls::TFilenameEdit(this);
        FilenameEdit1->setObjectName(QStringLiteral("FilenameEdit1"));
        ExCalendar1 = new controls::TExCalendar(this);
        ExCalendar1->setObjectName(QStringLiteral("ExCalendar1"));
        ExTrayIcon1 = new controls::TExTrayIcon(this);
        ExTrayIcon1->setObjectName(QStringLiteral("ExTrayIcon1"));
        ExPopupMenu1 = new controls::TExPopupMenu(this);
        ExPopupMenu1->setObjectName(QStringLiteral("ExPopupMenu1"));
        ExSplitter1 = new controls::TExSplitter(this);
        ExSplitter1->setObjectName(QStringLiteral("ExSplitter1"));
        // The entries are added as text alone, without a component pointer, so they depend on the
        // object names set above.
        for (const char* item : storedItems())
            FormStorage1->StoredProps().Add(QString::fromLatin1(item));
        // Called after the loop so that the storage already holds the complete list.
        FormStorage1->Loaded();
    }

    // The order is part of the data. DateEdit1.YearDigits stands before DateEdit1.Text, and
    // FilenameEdit1.Filter before FilenameEdit1.FilterIndex, so put a new setting ahead of the
    // value it affects. The pointers refer to string literals and stay valid after the vector is
    // gone.
    static std::vector<const char*> storedItems()
    {
        return {"DateEdit1.YearDigits",
                "DateEdit1.StartOfWeek",
                "DateEdit1.Weekends",
                "DateEdit1.WeekendColor",
                "DateEdit1.DefaultToday",
                "DateEdit1.DateAutoBetween",
                "DateEdit1.MinDate",
                "DateEdit1.DialogTitle",
                "DateEdit1.CalendarHints",
                "DateEdit1.CalendarStyle",
                "DateEdit1.BlanksChar",
                "DateEdit1.Text",
                "DE_ScalesDir.DialogKind",
                "DE_ScalesDir.DialogOptions",
                "DE_ScalesDir.MultipleDirs",
                "DE_ScalesDir.InitialDir",
                "DE_ScalesDir.Text",
                "ExCalendar1.StartOfWeek",
                "ExCalendar1.Weekends",
                "ExCalendar1.UseCurrentDate",
                "ExCalendar1.CalendarDate",
                "ExTrayIcon1.Active",
                "ExTrayIcon1.Hint",
                "ExTrayIcon1.Interval",
                "ExPopupMenu1.Style",
                "ExPopupMenu1.LeftMargin",
                "ExPopupMenu1.ShowCheckMarks",
                "ExSplitter1.Align",
                "ExSplitter1.BevelInner",
                "ExSplitter1.TopLeftLimit",
                "FilenameEdit1.DialogKind",
                "FilenameEdit1.DefaultExt",
                "FilenameEdit1.Filter",
                "FilenameEdit1.FilterIndex",
                "FilenameEdit1.DialogOptions",
                "FilenameEdit1.DialogTitle",
                "FilenameEdit1.HistoryList",
                "FilenameEdit1.Text"};
    }

    // Plain pointers to objects created with this window as their parent. Qt deletes children
    // together with their parent, so nothing here is deleted by hand.
    controls::TFormStorage* FormStorage1;
    controls::TDateEdit* DateEdit1;
    controls::TDirectoryEdit* DE_ScalesDir;
    controls::TFilenameEdit* FilenameEdit1;
    controls::TExCalendar* ExCalendar1;
    controls::TExTrayIcon* ExTrayIcon1;
    controls::TExPopupMenu* ExPopupMenu1;
    controls::TExSplitter* ExSplitter1;
};

} // namespace vendrok::test
