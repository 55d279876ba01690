/*
 * Builds a QWidget whose child controls carry fixed object names and hands a list of
 * "object.property" items to a form storage. The constructor runs in a set order: the storage is
 * configured, the controls are created and named, the items are added, and Loaded() comes last,
 * when names and list are both in place. The storage works on an INI file, not the registry.
 */
#pragma once

#include "controls/buttons/ex_speed_button.h"
#include "controls/edits/currency_edit.h"
#include "controls/edits/ex_spin_edit.h"
#include "controls/file_edits/browse_folder_dlg.h"
#include "controls/form_storage/form_storage.h"

#include <QWidget>

namespace vendrok::test {

// A window with one of each edit control and a storage that keeps their
// published properties, in an order that restores bounds before values.
class TF_EditControls : public QWidget {
    Q_OBJECT

public:
    TF_EditControls()
    {
        FormStorage1 = new controls::TFormStorage(this);
        FormStorage1->setOptions({});
        FormStorage1->setUseRegistry(false);
        ExSpinEdit1 = new controls::TExSpinEdit(this);
        // The text before the dot in storedItems() has to equal the object name given here, so a
        // rename must be made in both places.
        ExSpinEdit1->setObjectName(QStringLiteral("ExSpinEdit1"));
        CurrencyEdit1 = new controls::TCurrencyEdit(this);
        CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
        SpeedButton1 = new controls::TExSpeedButton(this);
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        BrowseFolderDlg1 = new controls::TBrowseFolderDlg(this);
        BrowseFolderDlg1->setObjectName(QStringLiteral("BrowseFolderDlg1"));
        for (const char* item : storedItems())
            FormStorage1->StoredProps().Add(QString::fromLatin1(item));
        FormStorage1->Loaded();
    }

    static std::vector<const char*> storedItems()
    {
        // The constructor adds the items in this order. MinValue and MaxValue stand ahead of Value
        // for both numeric edits, and GroupIndex and AllowAllUp ahead of Down. Put a new property
        // that limits another one before the one it limits.
        return {"ExSpinEdit1.ValueType",     "ExSpinEdit1.Decimal",         "ExSpinEdit1.MinValue",
                "ExSpinEdit1.MaxValue",      "ExSpinEdit1.CheckMinValue",   "ExSpinEdit1.Increment",
                "ExSpinEdit1.ButtonKind",    "ExSpinEdit1.CheckOnExit",     "ExSpinEdit1.Alignment",
                "ExSpinEdit1.ArrowKeys",     "ExSpinEdit1.EditorEnabled",   "ExSpinEdit1.MaxLength",
                "ExSpinEdit1.Value",         "CurrencyEdit1.DecimalPlaces", "CurrencyEdit1.DisplayFormat",
                "CurrencyEdit1.MaxValue",    "CurrencyEdit1.MinValue",      "CurrencyEdit1.FormatOnEditing",
                "CurrencyEdit1.ZeroEmpty",   "CurrencyEdit1.DirectInput",   "CurrencyEdit1.PopupAlign",
                "CurrencyEdit1.Value",       "SpeedButton1.GroupIndex",     "SpeedButton1.AllowAllUp",
                "SpeedButton1.Down",         "SpeedButton1.Caption",        "SpeedButton1.Flat",
                "SpeedButton1.Layout",       "SpeedButton1.Margin",         "SpeedButton1.InitPause",
                "SpeedButton1.MenuPosition", "SpeedButton1.Style",          "BrowseFolderDlg1.FolderName",
                "BrowseFolderDlg1.Position"};
    }

    // These pointers are set in the constructor body, so they hold nothing usable before it runs.
    controls::TFormStorage* FormStorage1;
    controls::TExSpinEdit* ExSpinEdit1;
    controls::TCurrencyEdit* CurrencyEdit1;
    controls::TExSpeedButton* SpeedButton1;
    controls::TBrowseFolderDlg* BrowseFolderDlg1;
};

} // namespace vendrok::test
