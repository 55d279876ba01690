/*
 * Supplies a window full of differently typed properties, the list that names them for storage,
 * and a set of telling values. KindsControl publishes the properties through Qt's meta-object
 * system, so storage code can reach them by name, and TF_Kinds places it beside a few of Qt's own
 * widgets. A test creates the window, calls fillKinds() for values that differ from the defaults,
 * and passes the result of kindsStoredProps() to a save or load. The list holds pointers to the
 * window's controls, so it is meant for that one window.
 */
#pragma once

#include "controls/form_storage/persistent_object.h"
#include "controls/form_storage/stored_prop_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

namespace vendrok::test {

// An item of the test collection.
class KindsItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Title MEMBER title)
    Q_PROPERTY(int Weight MEMBER weight)

public:
    using QObject::QObject;
    QString title;
    int weight = 0;
};

// Owns its items through unique_ptr and hands out plain pointers, which stay valid while the
// vector grows but not after Clear().
class KindsCollection : public controls::PropertyCollection {
    Q_OBJECT

public:
    using PropertyCollection::PropertyCollection;
    int Count() const override { return static_cast<int>(items.size()); }
    // The index is not checked, so the caller keeps it between 0 and Count() - 1.
    QObject* Item(int index) const override { return items[static_cast<std::size_t>(index)].get(); }
    QObject* Add() override
    {
        // The item gets no QObject parent. The vector is its sole owner, which avoids a second
        // deletion by a parent.
        items.push_back(std::make_unique<KindsItem>());
        return items.back().get();
    }
    void Clear() override { items.clear(); }
    // The two calls form a counter that must return to zero. Tests read it after a load to see
    // that each BeginUpdate() had its EndUpdate().
    void BeginUpdate() override { ++updates; }
    void EndUpdate() override { --updates; }

    std::vector<std::unique_ptr<KindsItem>> items;
    int updates = 0;
};

// A control that publishes one property of every kind form storage knows.
class KindsControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Number MEMBER number)
    Q_PROPERTY(int Color MEMBER color)
    Q_PROPERTY(char Letter MEMBER letter)
    Q_PROPERTY(QChar Wide MEMBER wide)
    Q_PROPERTY(bool Flag MEMBER flag)
    Q_PROPERTY(TShape Shape MEMBER shape)
    Q_PROPERTY(float Single MEMBER single)
    Q_PROPERTY(double Double MEMBER dbl)
    Q_PROPERTY(long double Extended MEMBER extended)
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(TSides Sides READ Sides WRITE setSides)
    Q_PROPERTY(QStringList Lines MEMBER lines)
    Q_PROPERTY(QVariant Any MEMBER any)
    Q_PROPERTY(qlonglong Big MEMBER big)
    Q_PROPERTY(QWidget* Partner MEMBER partner)
    Q_PROPERTY(vendrok::test::KindsCollection* Items READ Items)
    Q_PROPERTY(QByteArray Blob MEMBER blob)

public:
    enum TShape { stRectangle, stSquare, stRoundRect, stCircle };
    Q_ENUM(TShape)
    enum TSide { sdLeft = 1, sdTop = 2, sdRight = 4, sdBottom = 8 };
    Q_DECLARE_FLAGS(TSides, TSide)
    Q_FLAG(TSides)

    explicit KindsControl(QWidget* parent = nullptr) : QWidget(parent), items(new KindsCollection(this)) {}
    // The Items property has no setter, so stored items are put into this existing collection and
    // the collection itself is not replaced.
    KindsCollection* Items() const { return items; }
    TSides Sides() const { return sides; }
    void setSides(TSides s) { sides = s; }

    int number = 0;
    int color = 0;
    char letter = 'A';
    QChar wide = QLatin1Char('w');
    bool flag = false;
    TShape shape = stRectangle;
    float single = 0;
    double dbl = 0;
    long double extended = 0;
    QString caption;
    TSides sides;
    QStringList lines;
    QVariant any;
    qlonglong big = 0;
    // Refers to a control without owning it. It may point into another window, which then has to
    // live as long as the pointer is used.
    QWidget* partner = nullptr;
    KindsCollection* items;
    // Blob is named in kindsStoredProps(), yet the expected file text has no key for it. This
    // checks that a byte array is passed over.
    QByteArray blob = "not stored";
};

// A small window with one control of each kind, Qt's own widgets included.
class TF_Kinds : public QWidget {
    Q_OBJECT

public:
    TF_Kinds()
    {
        // The object name differs from the "TF_Kinds" section that the tests write to, because
        // they set the section themselves.
        setObjectName(QStringLiteral("F_Kinds"));
        kinds = new KindsControl(this);
        kinds->setObjectName(QStringLiteral("Kinds1"));
        check = new QCheckBox(QStringLiteral("Флажок"), this);
        check->setObjectName(QStringLiteral("CheckBox1"));
        combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("ComboBox1"));
        combo->addItems({QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200")});
        // QComboBox selects index 0 when items are added to an empty box. Going back to -1 means
        // that a later index of 2 must come from fillKinds() or from a load.
        combo->setCurrentIndex(-1);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit1"));
        label = new QLabel(QStringLiteral("Метка"), this);
        label->setObjectName(QStringLiteral("Label2"));
    }

    KindsControl* kinds;
    QCheckBox* check;
    QComboBox* combo;
    QLineEdit* edit;
    QLabel* label;
};

// Every property of the window's controls as stored property items.
inline controls::TStoredPropList kindsStoredProps(TF_Kinds& w)
{
    controls::TStoredPropList list;
    // The name is joined from the control's current object name, for example "Kinds1.Number", and
    // the component is passed along, so no search by name is needed.
    for (const char* p : {"Number", "Color", "Letter", "Wide", "Flag", "Shape", "Single", "Double",
                          "Extended", "Caption", "Sides", "Lines", "Any", "Big", "Partner", "Items", "Blob"})
        list.Add(controls::MakeStoredPropName(w.kinds->objectName(), QString::fromLatin1(p)), w.kinds);
    // The names here are not Qt's own: QCheckBox calls the property "checked" and QComboBox has
    // "currentIndex". The storage has to translate them.
    list.Add(QStringLiteral("CheckBox1.Checked"), w.check);
    list.Add(QStringLiteral("ComboBox1.ItemIndex"), w.combo);
    list.Add(QStringLiteral("Edit1.Text"), w.edit);
    list.Add(QStringLiteral("Label2.Font"), w.label);
    return list;
}

// Values of every kind, the font included.
inline void fillKinds(TF_Kinds& w)
{
    KindsControl& k = *w.kinds;
    k.number = -42;
    // The top bit is set, so the int is negative: -2147483648 + 15 = -2147483633, which is the
    // text expected in the file.
    k.color = static_cast<int>(0x8000000Fu);
    k.letter = 'Z';
    k.wide = QChar(0x042F);
    k.flag = true;
    k.shape = KindsControl::stRoundRect;
    // None of these three fractions is exact in binary, so the number of digits written for each
    // type shows in the saved text.
    k.single = 0.1f;
    k.dbl = 1.0 / 3;
    k.extended = 2.0L / 3;
    k.caption = QStringLiteral("  Весы №1  ");
    // The first enumerator is wrapped in TSides because the operators for plain enumerators are
    // declared at the end of this file and cannot be used yet. The result is 1 | 8 = 9.
    k.sides = KindsControl::TSides(KindsControl::sdLeft) | KindsControl::sdBottom;
    // The empty last line has to survive as an entry of its own, giving a count of 3 and not 2.
    k.lines = {QStringLiteral("первая"), QStringLiteral("вторая"), QString()};
    k.any = QStringLiteral("вариант");
    // Too large for 32 bits, so a detour through int would show.
    k.big = 1234567890123LL;
    // The partner sits in the same window, so its reference is saved as plain "Edit1", without a
    // window name.
    k.partner = w.edit;
    // The cast holds because KindsCollection::Add() creates nothing but KindsItem objects.
    auto* item = static_cast<KindsItem*>(k.items->Add());
    item->title = QStringLiteral("один");
    item->weight = 1;
    item = static_cast<KindsItem*>(k.items->Add());
    item->title = QStringLiteral("два");
    item->weight = 2;
    w.check->setChecked(true);
    w.combo->setCurrentIndex(2);
    w.edit->setText(QStringLiteral("192.168.0.10"));
    QFont font(QStringLiteral("MS Sans Serif"));
    // The expected FontHeight of -11 agrees with this size at 96 dots per inch: 8 * 96 / 72 =
    // 10.67, rounded to 11.
    font.setPointSize(8);
    font.setBold(true);
    w.label->setFont(font);
}

} // namespace vendrok::test

// Lets plain enumerators combine into TSides, as the tests do with sdLeft | sdBottom. It stands
// outside the namespace, hence the full name.
Q_DECLARE_OPERATORS_FOR_FLAGS(vendrok::test::KindsControl::TSides)
