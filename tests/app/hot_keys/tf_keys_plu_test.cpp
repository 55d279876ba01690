// The hot-key window against a simulated LP 1.6(II) scale: the 54 key lines,
// what a key without goods reads and writes as, and the INI export and import.

#include "../scale_settings/scale_window_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/hot_keys/tf_keys_plu.h"
#include "app/main_window/record_windows.h"
#include "app/main_window/tform1.h"
#include "app/scale_settings/settings_file_transfer.h"
#include "app/table_window/table_grid_view.h"
#include "app/table_window/tf_search.h"

#include "controls/edits/ex_spin_edit.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "scale/context/scale_context.h"
#include "scale/wire/wire_numbers.h"
#include "scalesim/settings_handlers.h"
#include "support/sim_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace vendrok::test {
namespace {

using app::ScopedDialogAnswers;
using controls::TExSpinEdit;

// Opens the hot-key window on the simulated scale and finds its controls by object name. Tests put
// goods and keys on the scale first, because the window reads them as it opens.
class HotKeysWindow : public ScaleWindowFixture {
protected:
    // Runs act inside the open window, then closes it. The handler is registered before the menu
    // item is triggered, since the trigger returns only after the modal window has closed; ran
    // then proves that the window did appear. If act leaves changed keys behind, closing asks
    // whether to write them, so act must set that answer beforehand.
    void withWindow(std::function<void(app::TF_KeysPLU&)> act)
    {
        bool ran = false;
        whenModal("vendrok::app::TF_KeysPLU", [&](QWidget& window) {
            act(static_cast<app::TF_KeysPLU&>(window));
            ran = true;
            window.close();
        });
        trigger("N32");
        ASSERT_TRUE(ran);
    }

    // Keys 1..54 as PLUs on the scale (the rest 0).
    void putKeys(const std::map<int, std::uint32_t>& keys)
    {
        // Each key takes four bytes, lowest byte first, starting at 4 * (key - 1). PLU 4000
        // (0xFA0) on key 54 becomes A0 0F 00 00 at bytes 212 to 215. Bytes of keys absent from the
        // map are left as they are.
        sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
            std::string& block = scalesim::settingsBlock(memory, scalesim::sim_settings::kHotKeys);
            for (const auto& [key, plu] : keys)
                for (int b = 0; b < 4; ++b)
                    block[static_cast<std::size_t>(4 * (key - 1) + b)] =
                        static_cast<char>((plu >> (8 * b)) & 0xFF);
        });
    }
    // The key number is appended without padding: key 1 is "N01" and key 54 is "N054". The result
    // is null when there is no such field.
    static TExSpinEdit* edit(QWidget& w, int key)
    {
        return w.findChild<TExSpinEdit*>(QStringLiteral("N0%1").arg(key));
    }
    static QLabel* name(QWidget& w, int key) { return w.findChild<QLabel*>(QStringLiteral("L2%1").arg(key)); }

    // The name the scale gives for the goods on key 54: longer than its label shows.
    QString longName(const app::TF_KeysPLU& w) const
    {
        // Keys counts from 0, so key 54 is entry 53. The length check guards the premise of the
        // tooltip tests: a shorter name would no longer show what happens to a long one.
        const QString name = QString::fromStdString(w.record().Keys[53].Name.str());
        EXPECT_GT(name.size(), 30) << name.toStdString();
        return name;
    }

    // Covers the cases the tests need: a plain name, goods without a name, the same goods on two
    // keys (1 and 10), and a two-part long name on the last key. The other keys get no goods.
    void seedKeys()
    {
        putGoods(12, "Хлеб");
        putGoods(7, "");
        putGoods(4000, "Колбаса докторская высшего", "сорта в/у");
        putKeys({{1, 12}, {2, 7}, {10, 12}, {54, 4000}});
    }

    TempDir files;
};

TEST_F(HotKeysWindow, ReadingFillsTheFiftyFourKeyLinesUnderSixRowHeaders)
{
    startWith(scale::ScaleModel::LP16);
    seedKeys();
    withWindow([&](app::TF_KeysPLU& w) {
        EXPECT_TRUE(w.KeyLinesBuilt());
        for (int key = 1; key <= 54; ++key) {
            ASSERT_NE(edit(w, key), nullptr) << key;
            EXPECT_NE(w.findChild<QPushButton*>(QStringLiteral("B0%1").arg(key)), nullptr);
            EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("L1%1").arg(key))->text(),
                      QStringLiteral("кл %1").arg(key));
        }
        EXPECT_EQ(edit(w, 1)->GetIntValue(), 12);
        EXPECT_EQ(name(w, 1)->text(), QStringLiteral("Хлеб"));
        // A short name gets no tooltip, while the long one on key 54 below repeats its full text
        // there.
        EXPECT_TRUE(name(w, 1)->toolTip().isEmpty());
        // Goods without a name, and a key without goods.
        EXPECT_EQ(edit(w, 2)->GetIntValue(), 7);
        EXPECT_EQ(name(w, 2)->text(), QStringLiteral("Нет данных!"));
        EXPECT_EQ(edit(w, 3)->GetIntValue(), 0);
        EXPECT_EQ(name(w, 3)->text(), QStringLiteral("Нет данных!"));
        EXPECT_EQ(edit(w, 54)->GetIntValue(), 4000);
        EXPECT_EQ(name(w, 54)->text(), longName(w));
        EXPECT_EQ(name(w, 54)->toolTip(), longName(w));
        // Filling the fields from a read must not count as an edit, or closing an untouched window
        // would ask to write.
        EXPECT_FALSE(w.KeysChanged());

        QLabel* first = w.findChild<QLabel*>("RowHeader1");
        QLabel* sixth = w.findChild<QLabel*>("RowHeader6");
        EXPECT_EQ(first->text(), QStringLiteral("=== 1 РЯД КЛАВИШ ====================================="));
        EXPECT_EQ(sixth->text(), QStringLiteral("=== 6 РЯД КЛАВИШ ====================================="));
        EXPECT_LT(first->y(), edit(w, 1)->y());
        // Nine keys make a row, so the sixth header belongs after key 5 * 9 = 45 and before key
        // 46.
        EXPECT_LT(edit(w, 45)->y(), sixth->y());
        EXPECT_LT(sixth->y(), edit(w, 46)->y());
        // Keys 9 and 10 are in different rows, so the gap between them also has to hold the second
        // row's header.
        EXPECT_EQ(edit(w, 10)->y() - edit(w, 9)->y(), 25 + 30);
    });
}

// A key without goods is 0 on the scale: it must come back as 0, not as the
// lowest PLU, after a read and a write.
TEST_F(HotKeysWindow, AKeyWithoutGoodsReadsAndWritesBackAsZero)
{
    startWith(scale::ScaleModel::LP16);
    seedKeys();
    withWindow([&](app::TF_KeysPLU& w) {
        // Drops the frames of the opening read, so that the count and the index below refer to the
        // write alone.
        sim->frames().clear();
        // The answer is set before the key press because F2 asks its question at once.
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        QTest::keyClick(&w, Qt::Key_F2);
        EXPECT_EQ(lastDialogText(), QStringLiteral("Записать горячие клавиши ?"));
        EXPECT_EQ(framesWithOpcode(0x8B), 54u);
        const auto received = sim->frames().received();
        ASSERT_GE(received.size(), 6u);
        // The frame for key 3: the opcode, four zero bytes of PLU, then the key number. The size
        // check above keeps the index valid if fewer frames arrive.
        EXPECT_EQ(received[5], bytes({0x8B, 0, 0, 0, 0, 3}));
        EXPECT_EQ(w.record().Result.Error, 0);
    });
    EXPECT_EQ(hotKeyOnScale(1), 12u);
    EXPECT_EQ(hotKeyOnScale(3), 0u);
    EXPECT_EQ(hotKeyOnScale(54), 4000u);
}

// A key's PLU typed at or past its limits and written with F2 at once, the
// focus still in its field: the scale gets what the field shows once settled.
TEST_F(HotKeysWindow, APluTypedPastItsLimitsIsWrittenAsTheFieldShowsItOnceSettled)
{
    struct Case {
        const char* typed;
        std::uint32_t written;
    };
    startWith(scale::ScaleModel::LP16);
    seedKeys();
    // 4000 is the highest PLU the field accepts and 0 the lowest: 4001 and 9999 settle at 4000, -5
    // at 0. Each round opens a new window on what the previous round wrote.
    for (const Case& c : {Case{"4000", 4000}, Case{"4001", 4000}, Case{"9999", 4000}, Case{"-5", 0}}) {
        SCOPED_TRACE(c.typed);
        withWindow([&](app::TF_KeysPLU& w) {
            TExSpinEdit* key = edit(w, 1);
            key->setFocus();
            // Without the selection the typed characters would be added to the number already
            // shown instead of replacing it.
            key->selectAll();
            QTest::keyClicks(key, QString::fromLatin1(c.typed));
            app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
            QTest::keyClick(key, Qt::Key_F2);
            EXPECT_EQ(lastDialogText(), QStringLiteral("Записать горячие клавиши ?"));
            EXPECT_EQ(key->text(), QString::number(c.written));
        });
        EXPECT_EQ(hotKeyOnScale(1), c.written);
        // The last key must keep its PLU, which shows that rewriting all the keys changed just the
        // edited one.
        EXPECT_EQ(hotKeyOnScale(54), 4000u);
    }
}

TEST_F(HotKeysWindow, ExportThenImportGivesTheSameKeysAndTheNotice)
{
    startWith(scale::ScaleModel::LP16);
    seedKeys();
    const QString file = QString::fromStdString((files / "горячие клавиши весов.ini").string());
    const QString again = QString::fromStdString((files / "again.ini").string());
    withWindow([&](app::TF_KeysPLU& w) {
        app::SettingsFileTransfer::setNextFile(file);
        QTest::mouseClick(w.findChild<QPushButton*>("Button5"), Qt::LeftButton);
        // The file is in code page 1251 and is converted to compare with the literals here. A
        // missing file reads as empty text and fails the checks instead of stopping the test.
        const std::string text = platform::fromCp1251(platform::readFile(file.toStdString()).value_or(""));
        // rfind with position 0 can match only at the start, so this checks how the file begins,
        // not merely that it contains these lines.
        EXPECT_EQ(
            text.rfind("[TF_KeysPLU]\r\nFormVersion=0\r\nN01_Value=12\r\nL21_Caption=Хлеб\r\nN02_Value=7\r\n",
                       0),
            0u)
            << text;
        EXPECT_NE(text.find("N054_Value=4000\r\nL254_Caption=" + longName(w).toStdString() + "\r\n"),
                  std::string::npos);

        // Spoils one number and one caption, so the import has something to restore; otherwise an
        // import that did nothing would pass.
        edit(w, 1)->SetIntValue(99);
        name(w, 54)->setText(QStringLiteral("другое"));
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kOk);
        app::SettingsFileTransfer::setNextFile(file);
        QTest::mouseClick(w.findChild<QPushButton*>("Button6"), Qt::LeftButton);
        EXPECT_EQ(edit(w, 1)->GetIntValue(), 12);
        EXPECT_EQ(name(w, 54)->text(), longName(w));
        EXPECT_EQ(name(w, 54)->toolTip(), longName(w));
        // The keys equal the scale's again, but an import still leaves them marked as changed,
        // which is why closing the window asks to write them.
        EXPECT_TRUE(w.KeysChanged());
        const app::DialogRequest& notice = app::ProgramDialog::answeredRequests().back();
        EXPECT_EQ(notice.title, QStringLiteral("Внимание!"));
        EXPECT_EQ(notice.icon, scale::DialogIcon::Information);
        EXPECT_EQ(notice.buttons, scale::DialogButtons::Ok);
        EXPECT_EQ(notice.centreOn, &form1());
        EXPECT_EQ(notice.text, QStringLiteral("Загруженные коды товаров, для горячих клавиш,\r"
                                              "могут не совпадать с текущими названиями товаров,\r"
                                              "которые находятся в данный момент в весах.\r"
                                              "Для обновления названий товаров,\r"
                                              "нажмите кнопку записать, потом считать."));

        app::SettingsFileTransfer::setNextFile(again);
        QTest::mouseClick(w.findChild<QPushButton*>("Button5"), Qt::LeftButton);
        // Exporting the imported state must give the same bytes, which covers the keys not checked
        // one by one above.
        EXPECT_EQ(platform::readFile(again.toStdString()), platform::readFile(file.toStdString()));
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo); // closing asks to write
    });
    EXPECT_EQ(lastDialogText(), QStringLiteral("Записать горячие клавиши ?"));
}

TEST_F(HotKeysWindow, AForeignFileIsNotImportedAndNoNoticeFollows)
{
    startWith(scale::ScaleModel::LP16);
    seedKeys();
    const auto path = files / "settings.ini";
    ASSERT_TRUE(platform::writeFileAtomically(
        path.string(), platform::toCp1251("[TF_Setting]\r\nFormVersion=0\r\nExSpinEdit1_Value=5\r\n")));
    const auto outOfRange = files / "keys.ini";
    // This file has the right section and all 54 keys, with a single PLU out of range, on key 20.
    // Keys 1 to 19 are valid, so an import that filled fields as it read would already have set
    // key 1 to 1.
    std::string keys = "[TF_KeysPLU]\r\nFormVersion=0\r\n";
    for (int key = 1; key <= 54; ++key)
        keys += "N0" + std::to_string(key) + "_Value=" + (key == 20 ? "4001" : "1") + "\r\nL2" +
                std::to_string(key) + "_Caption=x\r\n";
    ASSERT_TRUE(platform::writeFileAtomically(outOfRange.string(), platform::toCp1251(keys)));
    withWindow([&](app::TF_KeysPLU& w) {
        for (const auto& [file, reason] : {std::pair{path, QStringLiteral("нет раздела [TF_KeysPLU]")},
                                           std::pair{outOfRange, QStringLiteral("N020_Value=4001")}}) {
            const std::size_t asked = dialogCount();
            app::SettingsFileTransfer::setNextFile(QString::fromStdString(file.string()));
            QTest::mouseClick(w.findChild<QPushButton*>("Button6"), Qt::LeftButton);
            // Exactly one new dialog: the refusal with its reason. A second would be the notice
            // that follows a successful import.
            EXPECT_EQ(dialogCount(), asked + 1);
            EXPECT_TRUE(lastDialogText().contains(reason)) << lastDialogText().toStdString();
            EXPECT_EQ(edit(w, 1)->GetIntValue(), 12);
            EXPECT_EQ(name(w, 1)->text(), QStringLiteral("Хлеб"));
            EXPECT_FALSE(w.KeysChanged());
        }
    });
}

// A read that fails still fills every line, from what it brought: the
// window never shows keys of an earlier read as if they were current.
TEST_F(HotKeysWindow, AFailedReadStillFillsTheLinesAndShowsItsStatusInRed)
{
    startWith(scale::ScaleModel::LP16, 200);
    seedKeys();
    withWindow([&](app::TF_KeysPLU& w) {
        // The first read succeeds, so the zeros checked later can come only from the failed one.
        // The scale is silenced after this point for that reason.
        EXPECT_EQ(edit(w, 1)->GetIntValue(), 12);
        sim->setFaults({.kind = scalesim::Faults::Kind::Silent});
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        QTest::keyClick(&w, Qt::Key_F5);
        EXPECT_EQ(lastDialogText(), QStringLiteral("Считать настройки горячих клавиш ?"));
        EXPECT_EQ(w.record().Result.Error, 1);
        EXPECT_EQ(w.findChild<QLabel*>("Label23")->styleSheet(), QStringLiteral("color: red"));
        EXPECT_EQ(w.findChild<QLabel*>("Label23")->text(), QStringLiteral("Ошибка! Весы не отвечают."));
        EXPECT_EQ(edit(w, 1)->GetIntValue(), 0);
        EXPECT_EQ(name(w, 1)->text(), QStringLiteral("Нет данных!"));
        EXPECT_FALSE(w.KeysChanged());
    });
}

// A key line's "..." picks from the goods table: a pick with Enter puts the
// goods' PLU and name (blanks collapsed) on that key; Ctrl+Enter edits the
// goods instead, and Shift+Ctrl+Enter or Esc take nothing. With no goods
// held the table cannot open and says why.
TEST_F(HotKeysWindow, ThePickButtonTakesTheGoodsPickedWithEnter)
{
    // No keys are put on the scale, so key 12 starts at 0 with no name, and any other value in it
    // must come from a pick.
    startWith(scale::ScaleModel::LP16);
    withWindow([&](app::TF_KeysPLU& w) {
        QTest::mouseClick(w.findChild<QPushButton*>("B012"), Qt::LeftButton);
        EXPECT_EQ(lastDialogText(), QStringLiteral("Нет данных, произведите загрузку товаров,\rменю "
                                                   "\"Считать\"\\\"Считать несколько товаров\"."));
        EXPECT_FALSE(w.KeysChanged());
    });
    // Two goods, so that a pick has to follow the selected row. The second name has surplus blanks
    // at both ends and between its words, to show that they are collapsed.
    for (int plu : {5, 1234}) {
        scale::GoodsRecord goods;
        goods.PLU = plu;
        goods.Name = plu == 5 ? "Хлеб" : "  Колбаса   докторская  ";
        goods.NameLine1 = goods.Name;
        program().context().Records.goodsToChange().append(goods);
    }
    std::vector<int> edited;
    // Records the PLU instead of opening an editor. The list is captured by reference, so it is
    // declared outside the loop and collects over all the cases.
    form1().recordWindows().openGoodsEditor = [&edited](int plu) { edited.push_back(plu); };
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
    } cases[] = {
        {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
        {"Shift+Ctrl+Enter", Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier, false},
        {"Ctrl+Enter, then Esc", Qt::Key_Return, Qt::ControlModifier, false},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        withWindow([&](app::TF_KeysPLU& w) {
            // Registered before the click below, which does not return until the goods table has
            // closed again.
            whenModal("vendrok::app::TF_Search", [&](QWidget& modal) {
                auto& table = static_cast<app::TF_Search&>(modal);
                table.Tbl().Locate("ID", platform::FieldValue(std::string("1234")));
                QTest::keyClick(table.grid().widget(), c.key, c.modifiers);
                // Ctrl+Enter leaves the table open, and the click would then never return, so Esc
                // closes it. Enter, Esc and Shift+Ctrl+Enter may have closed it already, hence the
                // check.
                if (table.isVisible())
                    QTest::keyClick(table.grid().widget(), Qt::Key_Escape);
            });
            QTest::mouseClick(w.findChild<QPushButton*>("B012"), Qt::LeftButton);
            EXPECT_EQ(edit(w, 12)->GetIntValue(), c.taken ? 1234 : 0);
            EXPECT_EQ(name(w, 12)->text(),
                      c.taken ? QStringLiteral("Колбаса докторская") : QStringLiteral("Нет данных!"));
            EXPECT_EQ(w.KeysChanged(), c.taken);
            // The neighbouring key stays empty, so the pick went to the line whose button was
            // clicked.
            EXPECT_EQ(edit(w, 11)->GetIntValue(), 0);
            // The question to write the changed keys before closing.
            app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kNo);
        });
    }
    EXPECT_EQ(edited, std::vector<int>{1234});
}

} // namespace
} // namespace vendrok::test
