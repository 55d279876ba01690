// The hot-key window against a simulated LP 1.6(II) scale: the 54 key lines,
// what a key without goods reads and writes as, and the INI export and import.

#include "../scale_settings/scale_window_fixture.h"

#include "app/dialog/program_dialog.h"
#include "app/hot_keys/tf_keys_plu.h"
#include "app/main_window/tform1.h"
#include "app/scale_settings/settings_file_transfer.h"

#include "controls/edits/ex_spin_edit.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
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

class HotKeysWindow : public ScaleWindowFixture {
protected:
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
        sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
            std::string& block = scalesim::settingsBlock(memory, scalesim::sim_settings::kHotKeys);
            for (const auto& [key, plu] : keys)
                for (int b = 0; b < 4; ++b)
                    block[static_cast<std::size_t>(4 * (key - 1) + b)] =
                        static_cast<char>((plu >> (8 * b)) & 0xFF);
        });
    }
    std::uint32_t keyOnScale(int key)
    {
        std::uint32_t plu = 0;
        sim->withState([&](auto&, scalesim::ScaleMemory& memory) {
            const std::string& block = scalesim::settingsBlock(memory, scalesim::sim_settings::kHotKeys);
            for (int b = 3; b >= 0; --b)
                plu = (plu << 8) |
                      static_cast<unsigned char>(block[static_cast<std::size_t>(4 * (key - 1) + b)]);
        });
        return plu;
    }

    static TExSpinEdit* edit(QWidget& w, int key)
    {
        return w.findChild<TExSpinEdit*>(QStringLiteral("N0%1").arg(key));
    }
    static QLabel* name(QWidget& w, int key) { return w.findChild<QLabel*>(QStringLiteral("L2%1").arg(key)); }

    // The name the scale gives for the goods on key 54: longer than its label shows.
    QString longName(const app::TF_KeysPLU& w) const
    {
        const QString name = QString::fromStdString(w.record().Keys[53].Name.str());
        EXPECT_GT(name.size(), 30) << name.toStdString();
        return name;
    }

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
        EXPECT_TRUE(name(w, 1)->toolTip().isEmpty());
        // Goods without a name, and a key without goods.
        EXPECT_EQ(edit(w, 2)->GetIntValue(), 7);
        EXPECT_EQ(name(w, 2)->text(), QStringLiteral("Нет данных!"));
        EXPECT_EQ(edit(w, 3)->GetIntValue(), 0);
        EXPECT_EQ(name(w, 3)->text(), QStringLiteral("Нет данных!"));
        EXPECT_EQ(edit(w, 54)->GetIntValue(), 4000);
        EXPECT_EQ(name(w, 54)->text(), longName(w));
        EXPECT_EQ(name(w, 54)->toolTip(), longName(w));
        EXPECT_FALSE(w.KeysChanged());

        QLabel* first = w.findChild<QLabel*>("RowHeader1");
        QLabel* sixth = w.findChild<QLabel*>("RowHeader6");
        EXPECT_EQ(first->text(), QStringLiteral("=== 1 РЯД КЛАВИШ ====================================="));
        EXPECT_EQ(sixth->text(), QStringLiteral("=== 6 РЯД КЛАВИШ ====================================="));
        EXPECT_LT(first->y(), edit(w, 1)->y());
        EXPECT_LT(edit(w, 45)->y(), sixth->y());
        EXPECT_LT(sixth->y(), edit(w, 46)->y());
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
        sim->frames().clear();
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kYes);
        QTest::keyClick(&w, Qt::Key_F2);
        EXPECT_EQ(lastDialogText(), QStringLiteral("Записать горячие клавиши ?"));
        EXPECT_EQ(framesWithOpcode(0x8B), 54u);
        const auto received = sim->frames().received();
        ASSERT_GE(received.size(), 6u);
        EXPECT_EQ(received[5], bytes({0x8B, 0, 0, 0, 0, 3}));
        EXPECT_EQ(w.record().Result.Error, 0);
    });
    EXPECT_EQ(keyOnScale(1), 12u);
    EXPECT_EQ(keyOnScale(3), 0u);
    EXPECT_EQ(keyOnScale(54), 4000u);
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
        const std::string text = platform::fromCp1251(platform::readFile(file.toStdString()).value_or(""));
        EXPECT_EQ(
            text.rfind("[TF_KeysPLU]\r\nFormVersion=0\r\nN01_Value=12\r\nL21_Caption=Хлеб\r\nN02_Value=7\r\n",
                       0),
            0u)
            << text;
        EXPECT_NE(text.find("N054_Value=4000\r\nL254_Caption=" + longName(w).toStdString() + "\r\n"),
                  std::string::npos);

        edit(w, 1)->SetIntValue(99);
        name(w, 54)->setText(QStringLiteral("другое"));
        app::ProgramDialog::setNextAnswer(ScopedDialogAnswers::kOk);
        app::SettingsFileTransfer::setNextFile(file);
        QTest::mouseClick(w.findChild<QPushButton*>("Button6"), Qt::LeftButton);
        EXPECT_EQ(edit(w, 1)->GetIntValue(), 12);
        EXPECT_EQ(name(w, 54)->text(), longName(w));
        EXPECT_EQ(name(w, 54)->toolTip(), longName(w));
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

TEST_F(HotKeysWindow, ThePickButtonSaysTheGoodsTableIsNotThereYet)
{
    startWith(scale::ScaleModel::LP16);
    withWindow([&](app::TF_KeysPLU& w) {
        QTest::mouseClick(w.findChild<QPushButton*>("B012"), Qt::LeftButton);
        EXPECT_TRUE(lastDialogText().contains(QStringLiteral("пока недоступен")));
        EXPECT_FALSE(w.KeysChanged());
    });
}

} // namespace
} // namespace vendrok::test
