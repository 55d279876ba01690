/*
 * Takes windows through show, move, close and destruction and checks the INI file that their
 * placement storage reads and writes. Some tests look at the raw bytes, others open a second
 * window on the same file or plant a hand-made file before the first show. The fixture gives each
 * test its own directory. Where the destructor's own save matters, the window lives in an inner
 * block, so that it is gone before the file is examined.
 */
#include "controls/form_storage/form_placement.h"

#include "controls/form_storage/screen_info.h"
#include "controls/form_storage/storage_error.h"
#include "placement_window.h"
#include "platform/ui/error_reporter.h"
#include "support/temp_dir.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using vendrok::controls::StorageError;
using vendrok::controls::TFormPlacement;
using vendrok::test::TempDir;
using vendrok::test::TF_Placed;

// Binary mode keeps "\r\n" as it is, which the byte comparisons rely on. A file that cannot be
// opened reads as an empty string.
std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spit(const std::filesystem::path& path, const std::string& text)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a window reads the file.
    std::ofstream(path, std::ios::binary) << text;
}

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// Taken from the screen the test runs on, so expected key names fit whatever its size is.
std::string suffix()
{
    return vendrok::controls::ScreenSizeSuffix().toStdString();
}

std::string normPos(const QRect& r)
{
    // QRect::right() is left + width - 1, so the edges are added up by hand. A rectangle at 10,20
    // of 100 by 100 gives "10,20,110,120".
    return QStringLiteral("%1,%2,%3,%4")
        .arg(r.left())
        .arg(r.top())
        .arg(r.left() + r.width())
        .arg(r.top() + r.height())
        .toStdString();
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class FormPlacement : public testing::Test {
protected:
    TempDir dir;
    // Built from dir, so it must stay declared after it. This is only a path; no file exists until
    // a test or a window writes one.
    std::filesystem::path file = dir / "F_Placed.INI";
};

TEST_F(FormPlacement, ShownWindowRestoresOnShowAndSavesOnClose)
{
    QRect frame;
    {
        TF_Placed w(qpath(file));
        int saves = 0;
        w.FormStorage1->OnSavePlacement = [&saves](TFormPlacement*) { ++saves; };
        w.setGeometry(60, 70, 320, 240);
        w.show(); // no file yet: nothing to restore
        // Restored() turns true even when there was no file to read.
        EXPECT_TRUE(w.FormStorage1->Restored());
        w.Edit1->setText(QStringLiteral("текст"));
        w.move(90, 100); // where the frame goes
        frame = w.frameGeometry();
        EXPECT_TRUE(w.close());
        EXPECT_EQ(saves, 1);
        EXPECT_TRUE(w.FormStorage1->Saved());
    }
    const std::string text = slurp(file);
    // The exact comparison stops before MinMaxPos, whose value this test leaves open.
    EXPECT_EQ(text.substr(0, text.find("MinMaxPos")),
              "[TF_Placed]\r\nFormVersion=0\r\nFlags=0\r\nShowCmd=1\r\nPixelsPerInch=" +
                  std::to_string(vendrok::controls::screenPixelsPerInch()) + "\r\n");
    // The normal rectangle is the frame's; right and bottom lie just past it.
    const std::string norm = normPos(frame);
    // The same rectangle is written twice, under the key for this screen size and under the plain
    // one. Visible is 0 because the save on close sees the window already hidden.
    EXPECT_TRUE(
        contains(text, "NormPos" + suffix() + "=" + norm + "\r\nNormPos=" + norm + "\r\nVisible=0\r\n"))
        << text;
    // These bytes are the Cyrillic text in code page 1251, one byte a letter.
    EXPECT_TRUE(contains(text, "Edit1_Text=\xF2\xE5\xEA\xF1\xF2\r\n")) << text;

    TF_Placed again(qpath(file));
    again.show();
    EXPECT_EQ(again.frameGeometry(), frame);
    EXPECT_EQ(again.size(), QSize(320, 240));
    EXPECT_EQ(again.Edit1->text(), QStringLiteral("текст"));
}

TEST_F(FormPlacement, MaximisedStateComesBackWithItsNormalRectangle)
{
    QRect normal;
    {
        TF_Placed w(qpath(file));
        w.setGeometry(20, 30, 200, 150);
        w.show();
        // Read before maximising, because frameGeometry() afterwards describes the maximised
        // window.
        normal = w.frameGeometry();
        w.showMaximized();
        w.close();
    }
    // ShowCmd is 3 for a maximised window and 1 for a normal one.
    EXPECT_TRUE(contains(slurp(file), "ShowCmd=3\r\n"));
    EXPECT_TRUE(contains(slurp(file), "NormPos=" + normPos(normal) + "\r\n")) << slurp(file);
    TF_Placed again(qpath(file));
    again.show();
    EXPECT_TRUE(again.isMaximized());
}

TEST_F(FormPlacement, WindowNeverShownWritesNothing)
{
    {
        TF_Placed w(qpath(file));
        w.Edit1->setText(QStringLiteral("lost on purpose"));
        w.close();
    }
    // Neither close() nor the destructor may save a window that was never shown.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(FormPlacement, DestroyedWindowSavesOnceUnlessItSavedSinceItsRestore)
{
    {
        TF_Placed w(qpath(file));
        w.show();
        w.Edit1->setText(QStringLiteral("at the end"));
    }
    // No close() came first, so the destructor did the saving while the window was still visible:
    // Visible is 1, not 0.
    EXPECT_TRUE(contains(slurp(file), "Visible=1\r\n"));
    EXPECT_TRUE(contains(slurp(file), "Edit1_Text=at the end\r\n"));

    {
        TF_Placed w(qpath(file));
        w.show();
        w.close();
        // The save on close has already happened. Deleting its file exposes a second save by the
        // destructor, which would create it again.
        std::filesystem::remove(file);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(FormPlacement, CloseTheWindowRefusesSavesNothing)
{
    TF_Placed w(qpath(file));
    w.refuseClose = true;
    w.show();
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    // Checked while the window is still alive, so that a save at destruction cannot blur the
    // result.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(FormPlacement, OlderFormVersionIsNotAppliedButTheNextSaveWritesTheNewOne)
{
    // The stored version 1 differs from the 2 set below, so neither the rectangle nor the text may
    // be taken over. The save on close then replaces "old" with the empty text the edit still has.
    spit(file, "[TF_Placed]\r\nFormVersion=1\r\nNormPos=10,20,110,120\r\nEdit1_Text=old\r\n");
    TF_Placed w(qpath(file));
    w.FormStorage1->setVersion(2);
    w.setGeometry(50, 60, 300, 200);
    w.show();
    EXPECT_EQ(w.Edit1->text(), QString());
    EXPECT_EQ(w.geometry(), QRect(50, 60, 300, 200));
    w.close();
    const std::string text = slurp(file);
    EXPECT_TRUE(contains(text, "FormVersion=2\r\n"));
    EXPECT_TRUE(contains(text, "Edit1_Text=\r\n"));
}

TEST_F(FormPlacement, OtherPixelsPerInchKeepsThePositionButAppliesTheState)
{
    // No real screen matches 1000 pixels per inch, so the stored rectangle is passed over while
    // ShowCmd=3 still maximises the window.
    spit(file, "[TF_Placed]\r\nShowCmd=3\r\nPixelsPerInch=1000\r\nNormPos=10,20,110,120\r\n");
    TF_Placed w(qpath(file));
    w.setGeometry(50, 60, 300, 200);
    w.show();
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.normalGeometry(), QRect(50, 60, 300, 200));
}

TEST_F(FormPlacement, KeyForThisScreenSizeWinsOverThePlainOne)
{
    // The suffixed key gives 330 - 30 = 300 by 240 - 40 = 200 at 30,40. The plain key would give
    // 100 by 100 at 5,5.
    spit(file, "[TF_Placed]\r\nNormPos=5,5,105,105\r\nMinMaxPos=-7,-8,0,0\r\nNormPos" + suffix() +
                   "=30,40,330,240\r\n");
    TF_Placed w(qpath(file));
    w.show();
    EXPECT_EQ(w.frameGeometry(), QRect(30, 40, 300, 200));
    w.close();
    // The minimised position had no twin for this screen and was used as it was.
    EXPECT_TRUE(contains(slurp(file), "MinMaxPos=-7,-8,")) << slurp(file);
}

TEST_F(FormPlacement, FixedSizeWindowTakesTheStoredCornerButKeepsItsSize)
{
    // The stored size would be 490 by 380, but only the corner 10,20 may be used.
    spit(file, "[TF_Placed]\r\nNormPos=10,20,500,400\r\n");
    TF_Placed w(qpath(file));
    w.setFixedSize(200, 100);
    w.show();
    EXPECT_EQ(w.pos(), QPoint(10, 20));
    EXPECT_EQ(w.size(), QSize(200, 100));
}

TEST_F(FormPlacement, PlacementFromALargerOrVanishedScreenIsPulledBackOntoThisOne)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A 300 by 200 frame far off the screen has to move without changing its size.
    spit(file, "[TF_Placed]\r\nNormPos=30000,20000,30300,20200\r\n");
    {
        TF_Placed w(qpath(file));
        w.show();
        EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.x() << "," << w.y();
        EXPECT_EQ(w.frameGeometry().size(), QSize(300, 200));
    }
    // This frame is 10000 by 10000, so moving it is not enough and it has to shrink as well.
    spit(file, "[TF_Placed]\r\nNormPos=-100,-100,9900,9900\r\n");
    TF_Placed w(qpath(file));
    w.show();
    EXPECT_TRUE(screen.contains(w.frameGeometry()));
}

TEST_F(FormPlacement, ActiveControlIsKeptByName)
{
    {
        // With this option alone no position or state keys are written, which lets the whole file
        // be compared below.
        TF_Placed w(qpath(file), TFormPlacement::fpActiveControl);
        w.show();
        w.Edit2->setFocus();
        w.close();
    }
    EXPECT_EQ(slurp(file), "[TF_Placed]\r\nFormVersion=0\r\nActiveControl=Edit2\r\nEdit1_Text=\r\n");
    TF_Placed w(qpath(file), TFormPlacement::fpActiveControl);
    w.show();
    EXPECT_EQ(w.focusWidget(), w.Edit2);
}

TEST_F(FormPlacement, FailedSaveLeavesTheFileAndSavedAsTheyWere)
{
    // The FormINI directory is never created, so the file cannot be opened for writing.
    const auto missing = dir / "FormINI" / "F_Placed.INI";
    TF_Placed explicitCall(qpath(missing));
    // Inactive, so the explicit call is the only save that this window attempts.
    explicitCall.FormStorage1->setActive(false);
    try {
        explicitCall.FormStorage1->SaveFormSettings();
        FAIL() << "no error";
    } catch (const StorageError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + missing.string());
    }
    EXPECT_FALSE(explicitCall.FormStorage1->Saved());

    // On close, the failure is shown and the window closes all the same.
    QStringList reported;
    // The sink is shared by the process and this one refers to a local list, so the previous sink
    // is put back before the list goes away.
    auto previous = vendrok::ui::ErrorReporter::setSink([&reported](const QString& m) { reported << m; });
    {
        TF_Placed w(qpath(missing));
        w.show();
        EXPECT_TRUE(w.close());
        EXPECT_FALSE(w.isVisible());
    }
    vendrok::ui::ErrorReporter::setSink(previous);
    // Once on close and once more when the window went without a save.
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[0], QStringLiteral("Unable to write to ") + qpath(missing));
}

TEST_F(FormPlacement, RegistryModeIsNotBuiltAndSaysSo)
{
    TF_Placed w(qpath(file));
    w.FormStorage1->setActive(false);
    w.FormStorage1->setUseRegistry(true);
    // Switching to registry mode leaves the INI file name alone; only restoring and saving throw.
    EXPECT_EQ(w.FormStorage1->GetIniFileName(), qpath(file));
    EXPECT_THROW(w.FormStorage1->RestoreFormSettings(), StorageError);
    EXPECT_THROW(w.FormStorage1->SaveFormSettings(), StorageError);
}

TEST_F(FormPlacement, InactiveStorageWaitsToBeAsked)
{
    {
        TF_Placed w(qpath(file));
        w.FormStorage1->setActive(false);
        w.Edit1->setText(QStringLiteral("asked"));
        w.show();
        w.close();
    }
    // Show, close and destruction all passed without a save.
    EXPECT_FALSE(std::filesystem::exists(file));
    TF_Placed w(qpath(file));
    w.FormStorage1->setActive(false);
    w.Edit1->setText(QStringLiteral("asked"));
    w.FormStorage1->SaveFormSettings(); // never restored, but asked
    EXPECT_TRUE(contains(slurp(file), "Edit1_Text=asked\r\n"));
}

} // namespace
