/*
 * Checks how published properties turn into INI text and back, using an in-memory document in
 * place of a file. bind() connects a storage's callbacks to such a document, and saved() and
 * load() wrap a whole save or load of a TF_Kinds window. Tests that need a narrower case build
 * their own list with one or two entries and call the storage directly. The remaining test covers
 * the list itself: how its entries are tied to components, renamed and dropped.
 */
#include "controls/form_storage/props_storage.h"

#include "controls/form_storage/prop_info_list.h"
#include "controls/form_storage/stored_prop_list.h"
#include "environment_locale.h"
#include "platform/code_page.h"
#include "platform/ini_document.h"
#include "property_kinds_window.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

using vendrok::controls::MakeStoredPropName;
using vendrok::controls::TPropsStorage;
using vendrok::controls::TStoredPropList;
using vendrok::platform::IniDocument;
using vendrok::test::KindsControl;
using vendrok::test::TF_Kinds;

// Gives UTF-8, the encoding used on the document's string interface here. The code page matters
// just where bytes are parsed or serialized.
std::string s(const QString& q)
{
    return q.toStdString();
}

// The callbacks capture the document by reference, so it has to outlive every use of the storage
// that follows. Calling bind() again with another document redirects the same storage, which the
// font test relies on.
void bind(TPropsStorage& storage, IniDocument& doc)
{
    storage.Section = QStringLiteral("TF_Kinds");
    // The fallback is handed on to the document, which returns it for a missing key. That is how a
    // property without a key receives its current value again.
    storage.OnReadString = [&doc](const QString& section, const QString& key, const QString& fallback) {
        return QString::fromStdString(doc.readString(s(section), s(key), s(fallback)));
    };
    storage.OnWriteString = [&doc](const QString& section, const QString& key, const QString& value) {
        doc.writeString(s(section), s(key), s(value));
    };
    storage.OnEraseSection = [&doc](const QString& section) { doc.eraseSection(s(section)); };
    // Key names let the storage see which items a section really holds, whatever its count says.
    storage.OnReadSectionKeys = [&doc](const QString& section) {
        QStringList keys;
        for (const std::string& k : doc.keyNames(s(section)))
            keys << QString::fromStdString(k);
        return keys;
    };
}

// Adds to the document passed in, so the caller can load from it afterwards. The serialized bytes
// are in code page 1251 and are converted to UTF-8 to compare with the literals in this source.
std::string saved(TF_Kinds& w, IniDocument& doc)
{
    TPropsStorage storage;
    bind(storage, doc);
    TStoredPropList list = vendrok::test::kindsStoredProps(w);
    storage.SaveStoredProps(&w, list);
    return vendrok::platform::fromCp1251(doc.serialize().bytes);
}

void load(TF_Kinds& w, IniDocument& doc)
{
    TPropsStorage storage;
    bind(storage, doc);
    // The list is built anew for this window, since its entries point to the window's own
    // controls.
    TStoredPropList list = vendrok::test::kindsStoredProps(w);
    storage.LoadStoredProps(&w, list);
}

// The text expected after fillKinds(). A property becomes Component_Property in the main section,
// and a font spreads over seven such keys. String lists and collection items go to sub-sections;
// the list keeps its Count there, while the collection's count stays in the main section as
// Kinds1_Items.Count. Blob has no key.
const char* const kAllKinds = "[TF_Kinds]\r\n"
                              "Kinds1_Number=-42\r\n"
                              "Kinds1_Color=-2147483633\r\n"
                              "Kinds1_Letter=Z\r\n"
                              "Kinds1_Wide=/\r\n" // the low byte of "Я" (U+042F)
                              "Kinds1_Flag=True\r\n"
                              "Kinds1_Shape=stRoundRect\r\n"
                              "Kinds1_Single=0.1\r\n"
                              "Kinds1_Double=0.333333333333333\r\n"
                              "Kinds1_Extended=0.666666666666666667\r\n"
                              "Kinds1_Caption=Весы №1\r\n"
                              "Kinds1_Sides=[sdLeft,sdBottom]\r\n"
                              "Kinds1_Any=вариант\r\n"
                              "Kinds1_Big=1234567890123\r\n"
                              "Kinds1_Partner=Edit1\r\n"
                              "Kinds1_Items.Count=2\r\n"
                              "CheckBox1_Checked=True\r\n"
                              "ComboBox1_ItemIndex=2\r\n"
                              "Edit1_Text=192.168.0.10\r\n"
                              "Label2_FontCharset=1\r\n"
                              "Label2_FontColor=-2147483640\r\n"
                              "Label2_FontHeight=-11\r\n"
                              "Label2_FontName=MS Sans Serif\r\n"
                              "Label2_FontPitch=fpDefault\r\n"
                              "Label2_FontSize=8\r\n"
                              "Label2_FontStyle=[fsBold]\r\n"
                              "[TF_Kinds.Kinds1_Lines]\r\n"
                              "Count=3\r\n"
                              "Item0=первая\r\n"
                              "Item1=вторая\r\n"
                              "Item2=\r\n"
                              "[TF_Kinds.Kinds1_Items]\r\n"
                              "Item0_Title=один\r\n"
                              "Item0_Weight=1\r\n"
                              "Item1_Title=два\r\n"
                              "Item1_Weight=2\r\n";

TEST(PropsStorage, EveryKindIsWrittenAsItsTextAndReadsBackTheSame)
{
    TF_Kinds first;
    vendrok::test::fillKinds(first);
    IniDocument doc;
    EXPECT_EQ(saved(first, doc), kAllKinds);

    // A fresh window with default values, so what is checked below must have come from the
    // document.
    TF_Kinds second;
    load(second, doc);
    const KindsControl& k = *second.kinds;
    EXPECT_EQ(k.number, -42);
    EXPECT_EQ(k.letter, 'Z');
    // Writing the low byte loses the original letter for good. What comes back is '/', not "Я".
    EXPECT_EQ(k.wide, QLatin1Char('/'));
    EXPECT_TRUE(k.flag);
    EXPECT_EQ(k.shape, KindsControl::stRoundRect);
    EXPECT_EQ(k.single, 0.1f);
    // The file holds 15 digits, so the value read is the one nearest to that text and differs from
    // the 1.0 / 3 that was saved. The long double below is likewise compared with its 18 digits.
    EXPECT_EQ(k.dbl, 0.333333333333333);
    EXPECT_EQ(k.extended, 0.666666666666666667L);
    EXPECT_EQ(k.caption, QStringLiteral("Весы №1")); // blanks at the ends are not kept
    EXPECT_EQ(k.sides, KindsControl::sdLeft | KindsControl::sdBottom);
    EXPECT_EQ(k.lines, (QStringList{QStringLiteral("первая"), QStringLiteral("вторая"), QString()}));
    EXPECT_EQ(k.any, QVariant(QStringLiteral("вариант")));
    EXPECT_EQ(k.big, 1234567890123LL);
    // The name is looked up in the window being loaded, so the partner is the second window's
    // Edit1 and not the first one's.
    EXPECT_EQ(k.partner, second.edit);
    ASSERT_EQ(k.items->Count(), 2);
    EXPECT_EQ(k.items->items[1]->title, QStringLiteral("два"));
    // Zero means that the updates begun during the load were also ended.
    EXPECT_EQ(k.items->updates, 0);
    EXPECT_TRUE(second.check->isChecked());
    EXPECT_EQ(second.combo->currentIndex(), 2);
    EXPECT_EQ(second.edit->text(), QStringLiteral("192.168.0.10"));
    EXPECT_EQ(second.label->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(second.label->font().bold());
    EXPECT_EQ(second.label->font().pointSize(), 8);

    // What the first save lost, such as blanks and digits, is lost once: saving the loaded window
    // gives the same text again. This also covers values without a check of their own above, such
    // as Color.
    IniDocument again;
    EXPECT_EQ(saved(second, again), kAllKinds);
}

// Both the save and the load run while the other locale object is in scope, and the comparisons
// follow after it is gone. A decimal comma in 0.1 or grouped digits in 1234567890123 would show up
// as a difference.
TEST(PropsStorage, TheEnvironmentsLocaleChangesNoNumberText)
{
    std::string written;
    // Declared outside the block so that the loaded values can be examined after the locale object
    // has been destroyed.
    TF_Kinds second;
    {
        vendrok::test::OtherEnvironmentLocale environment;
        TF_Kinds first;
        vendrok::test::fillKinds(first);
        IniDocument doc;
        written = saved(first, doc);
        load(second, doc);
    }

    EXPECT_EQ(written, kAllKinds);
    EXPECT_EQ(second.kinds->single, 0.1f);
    EXPECT_EQ(second.kinds->dbl, 0.333333333333333);
    EXPECT_EQ(second.kinds->extended, 0.666666666666666667L);
    EXPECT_EQ(second.kinds->big, 1234567890123LL);
}

TEST(PropsStorage, TextsThatDoNotFitFollowTheRulesOfTheirKind)
{
    TF_Kinds w;
    // Filled first, so that a property left alone (letter still 'Z') can be told from one set to
    // zero (number no longer -42).
    vendrok::test::fillKinds(w);
    IniDocument doc = IniDocument::parse("[TF_Kinds]\r\n"
                                         "Kinds1_Number=12abc\r\n" // no number: 0
                                         "Kinds1_Big=\r\n"         // no number: 0
                                         "Kinds1_Letter=\r\n"      // empty character: unchanged
                                         "Kinds1_Shape=stOval\r\n" // no such value: unchanged
                                         "Kinds1_Flag=TRUE\r\n"    // names ignore letter case
                                         "Kinds1_Double=abc\r\n"   // no number: unchanged
                                         "Kinds1_Single=1,5\r\n"   // the program's own notation
                                         "Kinds1_Sides=[sdTop, sdMiddle,SDRIGHT]\r\n" // unknown word skipped
                                         "Kinds1_Partner=(NULL)\r\n"
                                         "CheckBox1_Checked=False\r\n");
    load(w, doc);
    const KindsControl& k = *w.kinds;
    EXPECT_EQ(k.number, 0);
    EXPECT_EQ(k.big, 0);
    EXPECT_EQ(k.letter, 'Z');
    EXPECT_EQ(k.shape, KindsControl::stRoundRect);
    EXPECT_TRUE(k.flag);
    // Still exactly 1.0 / 3, because unreadable text leaves the field untouched. A missing key
    // behaves differently, as Extended shows below.
    EXPECT_EQ(k.dbl, 1.0 / 3);
    EXPECT_EQ(k.single, 1.5f);
    // The text replaces the whole set and is not added to it: sdLeft and sdBottom are gone, and 2
    // | 4 = 6 remains. Blanks around a word and its letter case do not matter.
    EXPECT_EQ(k.sides, KindsControl::sdTop | KindsControl::sdRight);
    EXPECT_EQ(k.partner, nullptr);
    EXPECT_FALSE(w.check->isChecked());
    // Keys that are missing re-apply the current values, as their texts.
    EXPECT_EQ(k.caption, QStringLiteral("Весы №1"));
    // The key is missing, so the current 2.0L / 3 was turned into text with 18 digits and read
    // back. The field now holds that rounded value.
    EXPECT_EQ(k.extended, 0.666666666666666667L);
    EXPECT_EQ(k.items->Count(), 2);
    EXPECT_EQ(w.combo->currentIndex(), 2);

    // An empty text is a valid empty set and clears the property, unlike the empty Letter above,
    // which changes nothing.
    doc = IniDocument::parse("[TF_Kinds]\r\nKinds1_Sides=\r\n");
    load(w, doc);
    EXPECT_EQ(k.sides, KindsControl::TSides());
}

TEST(PropsStorage, BlanksAtTheEndsOfTextsAreNotKept)
{
    TF_Kinds w;
    w.kinds->caption = QStringLiteral("  \t ");
    w.kinds->lines = {QStringLiteral("  padded ")};
    IniDocument doc;
    TPropsStorage storage;
    bind(storage, doc);
    TStoredPropList list;
    list.Add(QStringLiteral("Kinds1.Caption"), w.kinds);
    list.Add(QStringLiteral("Kinds1.Lines"), w.kinds);
    storage.SaveStoredProps(&w, list);
    // A text property keeps its key even when nothing is left of it; list
    // lines are written as they are, and the file's reading trims them.
    EXPECT_EQ(doc.serialize().bytes, "[TF_Kinds]\r\nKinds1_Caption=\r\n[TF_Kinds.Kinds1_Lines]\r\nCount=1\r\n"
                                     "Item0=  padded \r\n");
    // The document is not parsed again between the save and this load, so the blanks around
    // "padded" are removed as the value is read.
    storage.LoadStoredProps(&w, list);
    EXPECT_EQ(w.kinds->caption, QString());
    EXPECT_EQ(w.kinds->lines, QStringList{QStringLiteral("padded")});
}

// The number of lines restored is the smaller of Count and the highest item number plus one. A
// count of 2000000000 with Item0 and Item1 gives 2 lines, and a count of 3 with Item0 and Item2
// gives 3, the gap being an empty line. A count of 1 cuts off Item1. A negative or unreadable
// count, or a section without items, leaves the list as it is.
TEST(PropsStorage, StringListCountIsNeverBelievedBeyondTheLinesTheFileHolds)
{
    TF_Kinds w;
    w.kinds->lines = {QStringLiteral("kept")};
    struct Case {
        const char* section;
        QStringList expected;
    };
    // The order of the cases matters, because they share one window. The last three expect the "a"
    // that the third case left behind.
    const Case cases[] = {
        {"Count=2000000000\r\nItem0=a\r\nItem1=b\r\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"Count=3\r\nItem0=a\r\nItem2=c\r\n", {QStringLiteral("a"), QString(), QStringLiteral("c")}},
        {"Count=1\r\nItem0=a\r\nItem1=beyond the count\r\n", {QStringLiteral("a")}},
        {"Count=-5\r\nItem0=a\r\n", {QStringLiteral("a")}}, // the list keeps what it had
        {"Count=x\r\n", {QStringLiteral("a")}},
        {"Count=4\r\n", {QStringLiteral("a")}}, // no lines at all: nothing to restore
    };
    for (const Case& c : cases) {
        IniDocument doc = IniDocument::parse(std::string("[TF_Kinds.Kinds1_Lines]\r\n") + c.section);
        TPropsStorage storage;
        bind(storage, doc);
        TStoredPropList list;
        list.Add(QStringLiteral("Kinds1.Lines"), w.kinds);
        storage.LoadStoredProps(&w, list);
        EXPECT_EQ(w.kinds->lines, c.expected) << c.section;
    }

    // An empty list erases its sub-section and writes no count.
    w.kinds->lines.clear();
    IniDocument doc = IniDocument::parse("[TF_Kinds.Kinds1_Lines]\r\nCount=1\r\nItem0=old\r\n");
    TPropsStorage storage;
    bind(storage, doc);
    TStoredPropList list;
    list.Add(QStringLiteral("Kinds1.Lines"), w.kinds);
    storage.SaveStoredProps(&w, list);
    EXPECT_EQ(doc.serialize().bytes, "");
}

TEST(PropsStorage, CollectionIsRebuiltForAnotherCountAndUpdatedInPlaceForTheSame)
{
    TF_Kinds w;
    vendrok::test::fillKinds(w);
    // Kept to compare addresses: the same pointer after a load shows that the item was updated and
    // not replaced.
    auto* firstItem = w.kinds->items->items[0].get();
    auto loadItems = [&w](const char* text) {
        // The document is parsed from code page 1251 bytes, while the literals here are UTF-8, so
        // Cyrillic titles need converting first.
        IniDocument doc = IniDocument::parse(vendrok::platform::toCp1251(text));
        TPropsStorage storage;
        bind(storage, doc);
        TStoredPropList list;
        list.Add(QStringLiteral("Kinds1.Items"), w.kinds);
        storage.LoadStoredProps(&w, list);
    };
    // The count equals the present two items, so they stay. Only the weight of the first has a
    // key, and its title keeps its value.
    loadItems("[TF_Kinds]\r\nKinds1_Items.Count=2\r\n[TF_Kinds.Kinds1_Items]\r\nItem0_Weight=10\r\n");
    ASSERT_EQ(w.kinds->items->Count(), 2);
    EXPECT_EQ(w.kinds->items->items[0].get(), firstItem);
    EXPECT_EQ(firstItem->weight, 10);
    EXPECT_EQ(firstItem->title, QStringLiteral("один"));

    // The highest item in the file is Item2, so the claimed count shrinks to 3. That differs from
    // the present 2, and the collection is cleared and refilled, after which firstItem must not be
    // used.
    loadItems("[TF_Kinds]\r\nKinds1_Items.Count=999999999\r\n[TF_Kinds.Kinds1_Items]\r\nItem2_Title=три\r\n");
    ASSERT_EQ(w.kinds->items->Count(), 3);
    EXPECT_EQ(w.kinds->items->items[2]->title, QStringLiteral("три"));
    EXPECT_EQ(w.kinds->items->items[0]->weight, 0); // rebuilt from new items
    EXPECT_EQ(w.kinds->items->updates, 0);
}

// A QFont has no field for the character set or the colour, yet both must come back unchanged when
// the label is saved again.
TEST(PropsStorage, FontKeepsWhatQtHasNoPlaceFor)
{
    TF_Kinds w;
    const std::string fontKeys = "[TF_Kinds]\r\n"
                                 "Label2_FontCharset=204\r\n"
                                 "Label2_FontColor=-2147483634\r\n" // a system colour
                                 "Label2_FontHeight=-13\r\n"
                                 "Label2_FontName=Arial\r\n"
                                 "Label2_FontPitch=fpVariable\r\n"
                                 "Label2_FontSize=10\r\n"
                                 "Label2_FontStyle=[fsItalic,fsUnderline]\r\n";
    IniDocument doc = IniDocument::parse(fontKeys);
    TPropsStorage storage;
    bind(storage, doc);
    TStoredPropList list;
    list.Add(QStringLiteral("Label2.Font"), w.label);
    storage.LoadStoredProps(&w, list);
    EXPECT_EQ(w.label->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(w.label->font().italic());
    EXPECT_TRUE(w.label->font().underline());
    IniDocument again;
    // The same storage now writes to an empty document, so the text compared below cannot be left
    // over from the one that was loaded.
    bind(storage, again);
    storage.SaveStoredProps(&w, list);
    EXPECT_EQ(again.serialize().bytes, fontKeys);

    // An RGB colour goes to the palette; once changed there, the remembered
    // system colour no longer counts.
    again.writeString("TF_Kinds", "Label2_FontColor", "255");
    storage.LoadStoredProps(&w, list);
    EXPECT_EQ(w.label->palette().color(w.label->foregroundRole()), QColor(255, 0, 0));
    storage.SaveStoredProps(&w, list);
    EXPECT_EQ(again.value("TF_Kinds", "Label2_FontColor"), "255");
}

TEST(PropsStorage, ComponentReferencesNameTheirWindowWhenItIsAnother)
{
    QWidget other;
    other.setObjectName(QStringLiteral("F_Other"));
    auto* remote = new QLineEdit(&other);
    remote->setObjectName(QStringLiteral("Edit9"));
    TF_Kinds w;
    // The target lives in another top-level window, so the saved reference needs that window's
    // object name in front: "F_Other.Edit9".
    w.kinds->partner = remote;
    IniDocument doc;
    TPropsStorage storage;
    bind(storage, doc);
    TStoredPropList list;
    list.Add(QStringLiteral("Kinds1.Partner"), w.kinds);
    storage.SaveStoredProps(&w, list);
    EXPECT_EQ(doc.value("TF_Kinds", "Kinds1_Partner"), "F_Other.Edit9");

    // Cleared first, so that the load has to find the control by its name.
    w.kinds->partner = nullptr;
    storage.LoadStoredProps(&w, list);
    EXPECT_EQ(w.kinds->partner, remote);

    // In the first text the window exists but the control does not; the second has no window part
    // and matches nothing in this window. Both clear the reference, while a window that cannot be
    // found leaves it alone, as checked below.
    for (const char* missing : {"F_Other.NoSuchEdit", "Nowhere"}) {
        // Set to a real control before each load, so that the null checked below is the work of
        // the load.
        w.kinds->partner = w.edit;
        doc.writeString("TF_Kinds", "Kinds1_Partner", missing);
        storage.LoadStoredProps(&w, list);
        EXPECT_EQ(w.kinds->partner, nullptr) << missing;
    }
    w.kinds->partner = w.edit;
    doc.writeString("TF_Kinds", "Kinds1_Partner", "F_Closed.Edit1"); // no such window: unchanged
    storage.LoadStoredProps(&w, list);
    EXPECT_EQ(w.kinds->partner, w.edit);
}

// With false as the last argument, an entry without a component is dropped. With true, the
// component is looked up by the name in the entry. An entry without a dot goes as well, and blanks
// around the two parts are removed.
TEST(StoredPropList, ResolvingDropsWhatCannotBeBoundAndFollowsRenames)
{
    TF_Kinds w;
    TStoredPropList list;
    list.Add(QStringLiteral("Edit1.Text"), w.edit);
    list.Add(QStringLiteral("CheckBox1.Checked")); // added without its component
    list.Add(QStringLiteral("NoDot"), w.edit);
    list.Add(QStringLiteral(" ComboBox1 . ItemIndex "), w.combo);
    vendrok::controls::ResolveStoredProps(&w, list, false);
    EXPECT_EQ(list.Strings(),
              (QStringList{QStringLiteral("Edit1.Text"), QStringLiteral("ComboBox1.ItemIndex")}));

    // The entry is tied to the component and not to its old name, so resolving again rewrites the
    // text to match the new name.
    w.edit->setObjectName(QStringLiteral("CAS_IP_or_COM"));
    vendrok::controls::ResolveStoredProps(&w, list, false);
    EXPECT_EQ(list[0].text, QStringLiteral("CAS_IP_or_COM.Text"));

    TStoredPropList byName;
    // The lookup ignores letter case: "checkbox1" finds the control named CheckBox1.
    byName.Add(QStringLiteral("checkbox1.Checked"));
    byName.Add(QStringLiteral("Missing.Text"));
    vendrok::controls::ResolveStoredProps(&w, byName, true);
    ASSERT_EQ(byName.Count(), 1);
    EXPECT_EQ(byName[0].component, w.check);

    // The entry disappears with its component, without another call to resolve. Qt also takes a
    // deleted child out of its parent, so the window does not delete it a second time.
    delete w.combo;
    EXPECT_EQ(list.Strings(), (QStringList{QStringLiteral("CAS_IP_or_COM.Text")}));
    // Without a component name there is no valid entry, so the result is empty and not ".Text".
    EXPECT_EQ(MakeStoredPropName(QString(), QStringLiteral("Text")), QString());
}

} // namespace
