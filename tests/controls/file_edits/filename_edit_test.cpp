/*
 * Checks how a filename edit turns names into text and back, how filter strings become Qt's name
 * filters, and how a chosen file reaches the text. A name with blanks is quoted in the text and
 * bare when read back, a rule the dialog test relies on as well. That test arms its answer before
 * clicking the button, because the click returns with the dialog already answered.
 */
#include "controls/edits/edit_button.h"
#include "controls/file_edits/combo_edit_error.h"
#include "controls/file_edits/filename_edit.h"
#include "modal_answer.h"
#include "support/temp_dir.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using vendrok::controls::qtNameFilters;
using vendrok::controls::QuoteIfSpaced;
using vendrok::controls::TFilenameEdit;

TEST(FilenameEdit, NamesWithBlanksAreQuotedOnce)
{
    struct Case {
        const char* name;
        const char* text;
    };
    // The third case is already quoted and must not gain a second pair; an empty name stays empty
    // instead of becoming two quotes.
    for (const Case& c : {Case{"/data/goods.txt", "/data/goods.txt"},
                          Case{"/data/мои товары.txt", "\"/data/мои товары.txt\""},
                          Case{"\"/data/мои товары.txt\"", "\"/data/мои товары.txt\""}, Case{"", ""}})
        EXPECT_EQ(QuoteIfSpaced(QString::fromUtf8(c.name)), QString::fromUtf8(c.text)) << c.name;

    TFilenameEdit edit;
    edit.setFileName(QStringLiteral("/data/мои товары.txt"));
    EXPECT_EQ(edit.text(), QStringLiteral("\"/data/мои товары.txt\""));
    EXPECT_EQ(edit.FileName(), QStringLiteral("/data/мои товары.txt"))
        << "the quotes are no part of the name";
    // setText takes a raw command line, unlike setFileName. Without quotes the name ends at the
    // first blank, so "-x 5" is cut off.
    edit.setText(QStringLiteral("/usr/bin/prog -x 5"));
    EXPECT_EQ(edit.FileName(), QStringLiteral("/usr/bin/prog")) << "parameters after the name are dropped";

    EXPECT_THROW(edit.setFileName(QStringLiteral("a|b.txt")), vendrok::controls::EComboEditError);
    // The refused name must leave the text as setText put it above.
    EXPECT_EQ(edit.text(), QStringLiteral("/usr/bin/prog -x 5"));
    try {
        edit.setFileName(QStringLiteral("[x]"));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid file name - [x]");
    }
}

TEST(FilenameEdit, FiltersBecomeQtNameFilters)
{
    EXPECT_EQ(qtNameFilters(TFilenameEdit::defaultFilter), QStringList({"Все файлы (*)"}));
    // Titles and masks alternate between the bars. Semicolons turn into the blanks Qt expects, a
    // mask list already in the title is not added twice, and *.* becomes * because Qt would match
    // it just against names containing a dot.
    EXPECT_EQ(qtNameFilters(QStringLiteral("Данные (*.txt;*.csv)|*.txt;*.csv|Все|*.*")),
              QStringList({"Данные (*.txt *.csv)", "Все (*)"}));
    EXPECT_TRUE(qtNameFilters(QString()).isEmpty());
}

TEST(FilenameEdit, TheChosenFileReplacesTheTextAndItsFolderIsRemembered)
{
    vendrok::test::TempDir dir;
    std::filesystem::create_directories(dir / "в работе");
    const QString chosen = QString::fromStdString((dir / "в работе" / "goods.txt").string());
    std::ofstream(chosen.toStdString()) << "x";

    QDialog window;
    auto* edit = new TFilenameEdit(&window);
    (new QVBoxLayout(&window))->addWidget(edit);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // old.txt is never created: its folder alone decides where the dialog starts. That folder has
    // a blank in its name, so the text is quoted and the quotes must be gone before the path is
    // used.
    edit->setFileName(QString::fromStdString((dir / "в работе" / "old.txt").string()));

    QString title;
    QString startDir;
    vendrok::test::answerNextModal<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        startDir = dialog->directory().absolutePath();
        // Typed into the name field: the dialog's folder view, still loading,
        // could replace a selection made through it.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chosen);
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(edit->button(), Qt::LeftButton);
    EXPECT_EQ(title, TFilenameEdit::defaultTitle);
    EXPECT_EQ(startDir, QString::fromStdString((dir / "в работе").string()));
    EXPECT_EQ(edit->text().toStdString(), (u'"' + chosen + u'"').toStdString());
    // The remembered folder is bare, although the text it came from is quoted.
    EXPECT_EQ(edit->InitialDir(), QString::fromStdString((dir / "в работе").string()));
}

} // namespace
