/*
 * Builds a widget holding a scale's connection parameters next to the form storage that saves and
 * restores them. The storage finds its values through entries made of an object name, a dot and a
 * property, so the names given to the controls and the entries in the list must agree. The
 * constructor therefore creates and names the controls, fills the list, and calls Loaded last.
 */
#pragma once

#include "controls/edits/ex_spin_edit.h"
#include "controls/form_storage/form_storage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

namespace vendrok::test {

// The connection window's parameter controls and its storage, built the way
// the program's window builds them: the storage first, no placement, the
// stored properties of each scale's connection file.
class TF_Param : public QWidget {
    Q_OBJECT

public:
    TF_Param()
    {
        FormStorage1 = new controls::TFormStorage(this);
        FormStorage1->setOptions({});
        FormStorage1->setUseRegistry(false);
        CAS_IP_or_COM = named(new QLineEdit(this), "CAS_IP_or_COM");
        CAS_Port = spin("CAS_Port", 1, 32767, 1);
        CAS_Number = spin("CAS_Number", 1, 99, 1);
        CAS_TimeOut = spin("CAS_TimeOut", 1, 9999, 1000);
        // Radio buttons exclude one another among siblings, so the two boxes keep the choice of
        // model independent of the choice of link.
        auto* models = new QGroupBox(this);
        for (const char* name :
             {"CAS_V15", "CAS_V16", "CAS_CL5000", "CAS_CL5000J", "CAS_CL5000JR", "CAS_CL3000"})
            named(new QRadioButton(models), name);
        auto* links = new QGroupBox(this);
        named(new QRadioButton(links), "CAS_COM");
        named(new QRadioButton(links), "CAS_Ethernet");
        CAS_COM_Speed = named(new QComboBox(this), "CAS_COM_Speed");
        CAS_COM_Speed->addItems({"4800", "9600", "19200", "38400", "57600", "115200"});
        // Adding items to an empty combo box selects the first one; -1 takes that back, so no
        // speed is chosen until one is set or restored.
        CAS_COM_Speed->setCurrentIndex(-1);
        CAS_Rep = spin("CAS_Rep", 0, 100, 5);
        CAS_Department = spin("CAS_Department", 1, 99, 1);
        CAS_SprNumChar = spin("CAS_SprNumChar", 10, 250, 40);
        for (const char* item :
             {"CAS_IP_or_COM.Text", "CAS_Port.Value", "CAS_Number.Value", "CAS_TimeOut.Value",
              "CAS_V15.Checked", "CAS_V16.Checked", "CAS_CL5000.Checked", "CAS_CL5000J.Checked",
              "CAS_CL5000JR.Checked", "CAS_CL3000.Checked", "CAS_COM.Checked", "CAS_Ethernet.Checked",
              "CAS_COM_Speed.ItemIndex", "CAS_Rep.Value", "CAS_Department.Value", "CAS_SprNumChar.Value"})
            FormStorage1->StoredProps().Add(QString::fromLatin1(item));
        FormStorage1->Loaded();
    }

    // The search goes through nested children, so it reaches buttons inside the group boxes. An
    // unknown name gives null.
    QRadioButton* radio(const char* name) const
    {
        return findChild<QRadioButton*>(QString::fromLatin1(name));
    }

    controls::TFormStorage* FormStorage1;
    QLineEdit* CAS_IP_or_COM;
    controls::TExSpinEdit* CAS_Port;
    controls::TExSpinEdit* CAS_Number;
    controls::TExSpinEdit* CAS_TimeOut;
    QComboBox* CAS_COM_Speed;
    controls::TExSpinEdit* CAS_Rep;
    controls::TExSpinEdit* CAS_Department;
    controls::TExSpinEdit* CAS_SprNumChar;

private:
    // Returns the widget with its own type, so creating, naming and assigning fit in one
    // expression.
    template <class W> W* named(W* widget, const char* name)
    {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }

    controls::TExSpinEdit* spin(const char* name, int minimum, int maximum, int value)
    {
        auto* edit = named(new controls::TExSpinEdit(this), name);
        // The bounds go in before the value, which is then set against its own range:
        // CAS_SprNumChar gets 10 to 250 first and 40 after.
        edit->setMinValue(minimum);
        edit->setMaxValue(maximum);
        edit->SetValue(value);
        return edit;
    }
};

} // namespace vendrok::test
