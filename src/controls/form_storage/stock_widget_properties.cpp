/*
 * Builds, for a given widget, a list of property descriptions whose closures read and write the
 * widget through Qt's own getters and setters. The entry point at the end tests the object's class
 * with qobject_cast and appends one group of properties for each class that matches, so a check
 * box collects the widget, button and check box groups. The descriptions hold no pointer to the
 * object examined; the object is passed in again at each read or write and must be of a class that
 * the list was built for.
 */
#include "controls/form_storage/stock_widget_properties.h"

#include "controls/form_storage/font_properties.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace vendrok::controls {

namespace {

// A property of widgets of class W, read and written through two functions.
template <class W, class Get, class Set> PropInfo prop(const char* name, PropKind kind, Get get, Set set)
{
    PropInfo p;
    p.name = QString::fromLatin1(name);
    p.kind = kind;
    // The casts here and in write are unchecked. They hold because each group is added only after
    // a qobject_cast to its class has succeeded, so a description must not be used on an object of
    // another class.
    p.read = [get](const QObject* o) { return QVariant(get(static_cast<const W*>(o))); };
    p.write = [set](QObject* o, const QVariant& v) { set(static_cast<W*>(o), v); };
    return p;
}

template <class W, class Get, class Set> PropInfo boolProp(const char* name, Get get, Set set)
{
    // The flag travels as the numbers 0 and 1 of an enumeration, so it is stored by name like any
    // other enumeration. On writing, any number other than 0 counts as true.
    PropInfo p = prop<W>(
        name, PropKind::Enumeration, [get](const W* w) { return get(w) ? 1 : 0; },
        [set](W* w, const QVariant& v) { set(w, v.toInt() != 0); });
    p.enumValues = {{0, QStringLiteral("False")}, {1, QStringLiteral("True")}};
    return p;
}

void setButtonChecked(QAbstractButton* b, bool checked)
{
    // An exclusive radio button cannot be switched off by itself in Qt; the
    // stored state may well have every button of a group off.
    const bool exclusive = b->autoExclusive();
    if (!checked && exclusive)
        b->setAutoExclusive(false);
    b->setChecked(checked);
    // Restored only after the state has changed: with exclusivity back on earlier, Qt would refuse
    // to uncheck the group's checked button.
    b->setAutoExclusive(exclusive);
}

void addWidgetProperties(std::vector<PropInfo>& out)
{
    using W = QWidget;
    out.push_back(boolProp<W>(
        "Enabled", [](const W* w) { return w->isEnabled(); }, [](W* w, bool on) { w->setEnabled(on); }));
    // Reads isHidden rather than isVisible, because isVisible is also false for a child whose
    // window is not shown. A control that was never hidden itself thus still reads True while its
    // window is closed.
    out.push_back(boolProp<W>(
        "Visible", [](const W* w) { return !w->isHidden(); }, [](W* w, bool on) { w->setVisible(on); }));
    out.push_back(prop<W>(
        "Hint", PropKind::String, [](const W* w) { return w->toolTip(); },
        [](W* w, const QVariant& v) { w->setToolTip(v.toString()); }));
    // Each of the four geometry properties changes one number and takes the other from the widget
    // as it is now, so they can be written singly and in any order.
    out.push_back(prop<W>(
        "Left", PropKind::Integer, [](const W* w) { return w->x(); },
        [](W* w, const QVariant& v) { w->move(v.toInt(), w->y()); }));
    out.push_back(prop<W>(
        "Top", PropKind::Integer, [](const W* w) { return w->y(); },
        [](W* w, const QVariant& v) { w->move(w->x(), v.toInt()); }));
    out.push_back(prop<W>(
        "Width", PropKind::Integer, [](const W* w) { return w->width(); },
        [](W* w, const QVariant& v) { w->resize(v.toInt(), w->height()); }));
    out.push_back(prop<W>(
        "Height", PropKind::Integer, [](const W* w) { return w->height(); },
        [](W* w, const QVariant& v) { w->resize(w->width(), v.toInt()); }));
    // The font has no read or write function of its own. Whoever handles this property has to go
    // through standIn, which makes an object for the holder and hands its ownership to the caller.
    PropInfo font;
    font.name = QStringLiteral("Font");
    font.kind = PropKind::Object;
    font.objectKind = ObjectKind::Nested;
    font.standIn = [](QObject* holder) -> std::unique_ptr<QObject> {
        return FontProperties::forWidget(static_cast<QWidget*>(holder));
    };
    out.push_back(std::move(font));
}

void addButtonProperties(std::vector<PropInfo>& out)
{
    using B = QAbstractButton;
    out.push_back(prop<B>(
        "Caption", PropKind::String, [](const B* b) { return b->text(); },
        [](B* b, const QVariant& v) { b->setText(v.toString()); }));
    out.push_back(boolProp<B>(
        "Checked", [](const B* b) { return b->isChecked(); }, &setButtonChecked));
}

void addCheckBoxProperties(std::vector<PropInfo>& out)
{
    using C = QCheckBox;
    // The check box's three states keep their classic names and order.
    PropInfo state = prop<C>(
        "State", PropKind::Enumeration,
        [](const C* c) {
            // Qt numbers a partially checked box 1 and a checked one 2, the reverse of the numbers
            // used here, so the states are mapped one by one and must not be cast.
            switch (c->checkState()) {
            case Qt::Checked:
                return 1;
            case Qt::PartiallyChecked:
                return 2;
            default:
                return 0;
            }
        },
        [](C* c, const QVariant& v) {
            const int s = v.toInt();
            // Numbers other than 1 and 2 uncheck the box.
            c->setCheckState(s == 1 ? Qt::Checked : s == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        });
    state.enumValues = {{0, QStringLiteral("cbUnchecked")},
                        {1, QStringLiteral("cbChecked")},
                        {2, QStringLiteral("cbGrayed")}};
    out.push_back(std::move(state));
    // Listed after State because setting a partially checked state turns tristate on in Qt. When
    // the list is applied in order, the stored AllowGrayed value then has the last word.
    out.push_back(boolProp<C>(
        "AllowGrayed", [](const C* c) { return c->isTristate(); },
        [](C* c, bool on) { c->setTristate(on); }));
}

void addLineEditProperties(std::vector<PropInfo>& out)
{
    using E = QLineEdit;
    out.push_back(prop<E>(
        "Text", PropKind::String, [](const E* e) { return e->text(); },
        [](E* e, const QVariant& v) { e->setText(v.toString()); }));
    out.push_back(prop<E>(
        "MaxLength", PropKind::Integer, [](const E* e) { return e->maxLength(); },
        [](E* e, const QVariant& v) { e->setMaxLength(v.toInt()); }));
    out.push_back(boolProp<E>(
        "ReadOnly", [](const E* e) { return e->isReadOnly(); }, [](E* e, bool on) { e->setReadOnly(on); }));
}

void addComboBoxProperties(std::vector<PropInfo>& out)
{
    using C = QComboBox;
    out.push_back(prop<C>(
        "ItemIndex", PropKind::Integer, [](const C* c) { return c->currentIndex(); },
        [](C* c, const QVariant& v) { c->setCurrentIndex(v.toInt()); }));
    out.push_back(prop<C>(
        "Text", PropKind::String, [](const C* c) { return c->currentText(); },
        [](C* c, const QVariant& v) {
            // An editable box takes any text into its edit field. Otherwise setCurrentText selects
            // the item with that text and leaves the selection alone when no item matches.
            if (c->isEditable())
                c->setEditText(v.toString());
            else
                c->setCurrentText(v.toString());
        }));
    PropInfo items = prop<C>(
        "Items", PropKind::Object,
        [](const C* c) {
            QStringList texts;
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
            return texts;
        },
        [](C* c, const QVariant& v) {
            // The index is taken before clear, which resets it, and set again after addItems,
            // which by itself would select the first item of a box that was empty. With index 2,
            // four new items keep item 2 selected, while two new items give -1, no selection.
            const int index = c->currentIndex();
            c->clear();
            c->addItems(v.toStringList());
            c->setCurrentIndex(index < c->count() ? index : -1);
        });
    // Tells users of the description that the value is a QStringList; the default kind, Nested,
    // would have it treated as an object.
    items.objectKind = ObjectKind::StringList;
    out.push_back(std::move(items));
}

void addTextProperties(const QObject* object, std::vector<PropInfo>& out)
{
    if (qobject_cast<const QLabel*>(object)) {
        using L = QLabel;
        out.push_back(prop<L>(
            "Caption", PropKind::String, [](const L* l) { return l->text(); },
            [](L* l, const QVariant& v) { l->setText(v.toString()); }));
    }
    if (qobject_cast<const QGroupBox*>(object)) {
        using G = QGroupBox;
        out.push_back(prop<G>(
            "Caption", PropKind::String, [](const G* g) { return g->title(); },
            [](G* g, const QVariant& v) { g->setTitle(v.toString()); }));
    }
    if (qobject_cast<const QPlainTextEdit*>(object)) {
        using M = QPlainTextEdit;
        PropInfo lines = prop<M>(
            "Lines", PropKind::Object,
            [](const M* m) {
                const QString text = m->toPlainText();
                // Splitting an empty text would yield one empty string, so an empty editor is
                // reported as no lines at all. The text "a\nb" gives two lines, and joining them
                // on writing restores it.
                return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
            },
            [](M* m, const QVariant& v) { m->setPlainText(v.toStringList().join(QLatin1Char('\n'))); });
        lines.objectKind = ObjectKind::StringList;
        out.push_back(std::move(lines));
    }
}

} // namespace

std::vector<PropInfo> stockWidgetProperties(const QObject* object)
{
    std::vector<PropInfo> out;
    // A null object fails this cast too, so it gets an empty list, as does anything that is not a
    // widget.
    if (!qobject_cast<const QWidget*>(object))
        return out;
    addWidgetProperties(out);
    if (qobject_cast<const QAbstractButton*>(object))
        addButtonProperties(out);
    if (qobject_cast<const QCheckBox*>(object))
        addCheckBoxProperties(out);
    if (qobject_cast<const QLineEdit*>(object))
        addLineEditProperties(out);
    if (qobject_cast<const QComboBox*>(object))
        addComboBoxProperties(out);
    addTextProperties(object, out);
    return out;
}

} // namespace vendrok::controls
