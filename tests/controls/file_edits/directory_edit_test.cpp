/*
 * Opens a directory edit's folder dialog by button or by Alt+Down, drops names on it, and checks
 * the text it ends up with. Folders supplies real directories on disk and DirWindow an active
 * window around the edit. A dialog test arms answerFolder first and triggers the dialog second,
 * because the start folder and title are read right after the trigger returns, when the dialog has
 * already been answered. The drop test sends its events straight to the widget, and the last test
 * needs no window, since it compares texts alone.
 */
#include "controls/edits/edit_button.h"
#include "controls/file_edits/directory_edit.h"
#include "modal_answer.h"
#include "support/temp_dir.h"

#include <QDialog>
#include <QFileDialog>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using vendrok::controls::TDirectoryEdit;
using vendrok::test::answerNextModal;

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// The strings are built from dir, so dir has to stay declared before them: members are initialised
// in declaration order.
struct Folders {
    vendrok::test::TempDir dir;
    QString scales = q(dir / "scales");
    QString other = q(dir / "other");
    QString file = q(dir / "scales" / "Vygruzka1.txt");
    Folders()
    {
        std::filesystem::create_directories(dir / "scales");
        std::filesystem::create_directories(dir / "other");
        // An ofstream creates a file but no directories, so scales must exist by now. The
        // temporary stream closes at the end of the statement, leaving a finished file.
        std::ofstream(file.toStdString()) << "x";
    }
};

struct DirWindow {
    QDialog window;
    // The window is the parent and deletes the edit, so the raw pointer is valid as long as this
    // struct lives.
    TDirectoryEdit* edit = new TDirectoryEdit(&window);
    DirWindow()
    {
        edit->setObjectName(QStringLiteral("DE_ScalesDir"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        window.resize(300, 60);
        window.show();
        // The focus check needs an active window. EXPECT is used here because an ASSERT contains a
        // return that a constructor does not allow.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void clickButton() { QTest::mouseClick(edit->button(), Qt::LeftButton); }
};

// Answers the next folder dialog: notes where it started and either picks
// `choice` or cancels (an empty choice).
void answerFolder(QString& shownAt, QString& title, const QString& choice)
{
    // The lambda runs after this function has returned. It therefore copies choice, while shownAt
    // and title are references to the caller's strings, which must outlive the dialog.
    answerNextModal<QFileDialog>([&shownAt, &title, choice](QFileDialog* dialog) {
        shownAt = dialog->directory().absolutePath();
        title = dialog->windowTitle();
        if (choice.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(choice + u'/');
        // QFileDialog declares accept protected, while QDialog has it public. The cast gets past
        // that, and the virtual call still runs QFileDialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
}

TEST(DirectoryEdit, TheDialogStartsAtTheTextsFolderOrTheRootAndItsChoiceReplacesTheText)
{
    Folders f;
    DirWindow w;
    QString shownAt;
    QString title;

    w.edit->setText(f.scales);
    answerFolder(shownAt, title, f.other);
    w.clickButton();
    EXPECT_EQ(shownAt, f.scales);
    EXPECT_EQ(w.edit->text(), f.other);
    EXPECT_EQ(w.edit->InitialDir(), f.other) << "the next empty field starts there";
    EXPECT_EQ(w.window.focusWidget(), w.edit) << "the edit has the focus back";

    w.edit->setText(QStringLiteral(" не задан"));
    answerFolder(shownAt, title, QString());
    w.clickButton();
    EXPECT_EQ(shownAt, QStringLiteral("/")) << "a text that is no folder starts at the root";
    EXPECT_EQ(w.edit->text(), QStringLiteral(" не задан")) << "cancelling leaves the text";

    // InitialDir still holds the folder chosen in the first round: the cancelled dialog in between
    // started at the root but did not change it.
    w.edit->clear();
    answerFolder(shownAt, title, QString());
    w.clickButton();
    EXPECT_EQ(shownAt, f.other) << "an empty text starts at InitialDir";
}

TEST(DirectoryEdit, TheFolderBrowserShowsItsTextAndOpensByAltDown)
{
    Folders f;
    DirWindow w;
    w.edit->setDialogKind(TDirectoryEdit::dkWin32);
    w.edit->setDialogText(QStringLiteral("Каталог весов:"));
    w.edit->setText(f.scales);
    w.edit->setFocus();
    QString shownAt;
    QString title;
    answerFolder(shownAt, title, f.other);
    QTest::keyClick(w.edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(title, QStringLiteral("Каталог весов:"));
    EXPECT_EQ(shownAt, f.scales);
    EXPECT_EQ(w.edit->text(), f.other);
}

TEST(DirectoryEdit, MultipleDirsAppendsTheChoiceAfterASemicolon)
{
    Folders f;
    DirWindow w;
    w.edit->setMultipleDirs(true);
    w.edit->setText(f.scales);
    // With nothing selected, the expected text is the whole old list, a semicolon and then the
    // choice.
    w.edit->deselect();
    QString shownAt;
    QString title;
    answerFolder(shownAt, title, f.other);
    w.clickButton();
    EXPECT_EQ(w.edit->text(), f.scales + u';' + f.other);
}

TEST(DirectoryEdit, AHandlerBeforeTheDialogCanStopItOrChangeWhereItStarts)
{
    Folders f;
    DirWindow w;
    w.edit->setText(f.scales);
    bool stop = true;
    // Both arguments are references the handler writes to: action decides whether the dialog
    // opens, name where it starts. Because stop is captured by reference, changing it later
    // switches this same handler over.
    QObject::connect(w.edit, &TDirectoryEdit::OnBeforeDialog, w.edit, [&](QString& name, bool& action) {
        action = !stop;
        name = f.other;
    });
    w.clickButton();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog";
    EXPECT_EQ(w.edit->text(), f.scales);

    stop = false;
    QString shownAt;
    QString title;
    // The text still names scales, so a start at other can come from the handler alone. Cancelling
    // then shows that the changed name did not leak into the text.
    answerFolder(shownAt, title, QString());
    w.clickButton();
    EXPECT_EQ(shownAt, f.other);
    EXPECT_EQ(w.edit->text(), f.scales);
}

// Enter has to go before drop, since QApplication passes a drop on to the widget that accepted the
// drag. Both sends are synchronous, so data may live on the stack.
void drop(QWidget* target, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

TEST(DirectoryEdit, ADroppedFileBringsItsFolderAndADroppedFolderItself)
{
    Folders f;
    DirWindow w;
    QSignalSpy drops(w.edit, &TDirectoryEdit::OnDropFiles);
    w.edit->setText(QStringLiteral("как было"));
    drop(w.edit, {f.file});
    EXPECT_EQ(w.edit->text(), QStringLiteral("как было")) << "drops are off by default";

    w.edit->setAcceptFiles(true);
    // The file lies in scales, so its folder becomes the text and the second name is ignored. The
    // count of one also covers the refused drop above, which must not have signalled.
    drop(w.edit, {f.file, f.other});
    EXPECT_EQ(w.edit->text(), f.scales) << "the first name only";
    EXPECT_EQ(drops.count(), 1);

    w.edit->setMultipleDirs(true);
    drop(w.edit, {f.other});
    EXPECT_EQ(w.edit->text(), f.scales + u';' + f.other);
}

TEST(DirectoryEdit, NamesAreRebuiltPartByPart)
{
    Folders f;
    TDirectoryEdit edit;
    edit.setText(f.scales);
    EXPECT_EQ(edit.LongNames(), f.scales);
    edit.setMultipleDirs(true);
    const QString missing = q(f.dir / "missing");
    // The parts are scales, an empty one, missing and other. The empty part vanishes together with
    // its semicolon, while missing keeps its parent folder and slash but loses its last name.
    edit.setText(f.scales + QStringLiteral(";;") + missing + u';' + f.other);
    EXPECT_EQ(edit.ShortNames(), f.scales + u';' + q(f.dir.path()) + u'/' + u';' + f.other)
        << "an empty part adds nothing, a missing folder an empty name";
}

} // namespace
