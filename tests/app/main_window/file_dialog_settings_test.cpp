// The main window keeps the last file and the chosen filter of each of its
// file dialogs in its settings file, and takes them back at the next start.

#include "../app_fixture.h"

#include "app/main_window/file_dialogs.h"
#include "app/main_window/tform1.h"

#include <string>

namespace vendrok::test {
namespace {

class FileDialogSettingsStored : public AppFixture {
protected:
    app::FileDialogSettings* dialog(const char* name)
    {
        return form1().findChild<app::FileDialogSettings*>(QString::fromLatin1(name));
    }
};

struct StoredDialog {
    const char* name;
    const char* fileName;
    int filterIndex;
};

const StoredDialog kDialogs[] = {
    {"SaveDialog1", "/data/goods.txt", 2},  {"SaveDialog2", "/data/messages.txt", 3},
    {"SaveDialog3", "/data/both.txt", 2},   {"OpenDialog1", "/data/in.txt", 5},
    {"OpenDialog2", "/data/second.txt", 3},
};

TEST_F(FileDialogSettingsStored, EachDialogsFileAndFilterComeBackAndAreWrittenAgain)
{
    std::string ini = "[TForm1]\nFormVersion=0\nComboBox1_ItemIndex=0\n";
    for (const StoredDialog& d : kDialogs)
        ini += std::string(d.name) + "_FilterIndex=" + std::to_string(d.filterIndex) + "\n" + d.name +
               "_FileName=" + d.fileName + "\n";
    writeIni("FormINI/Vendrok.INI", ini);
    start();
    for (const StoredDialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        app::FileDialogSettings* settings = dialog(d.name);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->FileName, QString::fromLatin1(d.fileName));
        EXPECT_EQ(settings->FilterIndex, d.filterIndex);
        // What the dialog holds when the program ends is what the file keeps.
        settings->FilterIndex = d.filterIndex - 1;
    }
    ASSERT_TRUE(closeMain());
    const std::string stored = fileBytes("FormINI/Vendrok.INI");
    for (const StoredDialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        EXPECT_NE(
            stored.find(std::string(d.name) + "_FilterIndex=" + std::to_string(d.filterIndex - 1) + "\r\n"),
            std::string::npos)
            << stored;
        EXPECT_NE(stored.find(std::string(d.name) + "_FileName=" + d.fileName + "\r\n"), std::string::npos)
            << stored;
    }
}

// The second open dialog is used by no command: a fresh folder's settings
// file still holds it, with the first filter and no file.
TEST_F(FileDialogSettingsStored, AFreshFolderKeepsTheSecondOpenDialogAtItsDefaults)
{
    start();
    ASSERT_TRUE(closeMain());
    const std::string stored = fileBytes("FormINI/Vendrok.INI");
    EXPECT_NE(stored.find("OpenDialog2_FilterIndex=1\r\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("OpenDialog2_FileName=\r\n"), std::string::npos) << stored;
}

} // namespace
} // namespace vendrok::test
