/*
 * Calls SaveFormSettings and RestoreFormSettings directly on inactive storages, so showing and
 * closing a window play no part. TF_Param brings its own storage, while the TF_Kinds tests attach
 * one from outside and give it the properties or named values to keep. Round trips save, restore
 * into a second window and save again, comparing bytes with a fixture. The other tests start from
 * damaged or hand-edited files, or make the write fail, and check what survives in the controls
 * and in the file.
 */
#include "controls/form_storage/form_storage.h"

#include "connection_window.h"
#include "controls/form_storage/screen_info.h"
#include "controls/form_storage/storage_error.h"
#include "platform/code_page.h"
#include "platform/ui/error_reporter.h"
#include "property_kinds_window.h"
#include "support/paths.h"
#include "support/temp_dir.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using vendrok::controls::StorageError;
using vendrok::controls::TFormPlacement;
using vendrok::controls::TFormStorage;
using vendrok::test::TempDir;
using vendrok::test::TF_Kinds;
using vendrok::test::TF_Param;

std::string slurp(const std::filesystem::path& path)
{
    // Read in binary, so line ends and code page 1251 bytes reach the comparisons unchanged.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spit(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string fixture(const char* name)
{
    return slurp(vendrok::test::dataPath(std::string("ini/") + name));
}

// A fixture written on a screen of 800 by 800 pixels, for this screen.
std::string screenFixture(const char* name)
{
    std::string bytes = fixture(name);
    const std::string suffix = vendrok::controls::ScreenSizeSuffix().toStdString();
    // The search goes on behind the inserted suffix. On a screen that really is 800 by 800 the
    // suffix equals the text it replaces, and without that step the loop would find the same place
    // for ever. The 9 is the length of "(800x800)".
    for (std::size_t at = 0; (at = bytes.find("(800x800)", at)) != std::string::npos; at += suffix.size())
        bytes.replace(at, 9, suffix);
    return bytes;
}

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

std::string utf8(const std::filesystem::path& path)
{
    // INI files hold code page 1251 while the literals here are UTF-8, so text with Cyrillic
    // letters is converted before it is searched.
    return vendrok::platform::fromCp1251(slurp(path));
}

// The connection window of a CL3000 on COM1, as the fixture holds it.
void setCl3000OnCom1(TF_Param& w)
{
    w.CAS_IP_or_COM->setText(QStringLiteral("COM1"));
    w.CAS_Number->SetValue(7);
    w.CAS_TimeOut->SetValue(500);
    w.radio("CAS_CL3000")->setChecked(true);
    w.radio("CAS_COM")->setChecked(true);
    // Index 1 is the entry that reads "9600", as the restored window shows later.
    w.CAS_COM_Speed->setCurrentIndex(1);
    w.CAS_Rep->SetValue(3);
    w.CAS_Department->SetValue(2);
}

TEST(FormStorage, ConnectionFileIsWrittenByteExactAndReadsBackTheSame)
{
    TempDir dir;
    // Cyrillic letters, a blank and a number sign in the name check that such a path survives the
    // trip through QString.
    const auto file = dir / "CAS_NAME_Весы №1.ini";
    {
        TF_Param w;
        setCl3000OnCom1(w);
        w.FormStorage1->SetIniFileName(qpath(file));
        // Inactive, so the explicit save is the only one and the destructor adds nothing.
        w.FormStorage1->setActive(false);
        w.FormStorage1->SaveFormSettings();
        EXPECT_TRUE(w.FormStorage1->Saved());
    }
    EXPECT_EQ(slurp(file), fixture("connection-cl3000-com1.ini"));

    TF_Param back;
    back.FormStorage1->setActive(false);
    back.FormStorage1->SetIniFileName(qpath(file));
    int restores = 0;
    // Counts calls, as one restore must raise the event exactly once.
    back.FormStorage1->OnRestorePlacement = [&restores](TFormPlacement*) { ++restores; };
    back.FormStorage1->RestoreFormSettings();
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(back.CAS_IP_or_COM->text(), QStringLiteral("COM1"));
    EXPECT_EQ(back.CAS_Number->GetIntValue(), 7);
    EXPECT_EQ(back.CAS_TimeOut->GetIntValue(), 500);
    EXPECT_TRUE(back.radio("CAS_CL3000")->isChecked());
    EXPECT_FALSE(back.radio("CAS_V16")->isChecked());
    EXPECT_TRUE(back.radio("CAS_COM")->isChecked());
    EXPECT_EQ(back.CAS_COM_Speed->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(back.CAS_Department->GetIntValue(), 2);

    // A new file, because saving over an existing one keeps lines it already holds, and those
    // could hide a value that was not written.
    const auto copy = dir / "copy.ini";
    back.FormStorage1->SetIniFileName(qpath(copy));
    back.FormStorage1->SaveFormSettings();
    EXPECT_EQ(slurp(copy), fixture("connection-cl3000-com1.ini"));
}

TEST(FormStorage, AFullDiskNeverCostsAScaleItsConnectionFile)
{
    TempDir dir;
    const auto file = dir / "CAS_NAME_scale.ini";
    const std::string before = fixture("connection-cl3000-com1.ini");
    spit(file, before);
    TF_Param w;
    w.FormStorage1->setActive(false);
    w.FormStorage1->SetIniFileName(qpath(file));
    w.FormStorage1->RestoreFormSettings();
    // 200 characters in place of "COM1" make the new contents longer than the old, so the save is
    // sure to run into the limit set below.
    w.CAS_IP_or_COM->setText(QString(200, QLatin1Char('9')));

    // A file-size limit below the new file makes the write stop part way, as
    // a full disk would.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error. By default the signal
    // would end the test process.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    limited.rlim_cur = before.size();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::string error;
    // The message is kept and compared later, because the limit holds for the whole process and
    // should be lifted before anything else writes.
    try {
        w.FormStorage1->SaveFormSettings();
    } catch (const StorageError& e) {
        error = e.what();
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(error, "Unable to write to " + file.string());
    EXPECT_FALSE(w.FormStorage1->Saved());
    EXPECT_EQ(slurp(file), before) << "the old file stays whole";
    // The connection file must be the only entry in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "no half-written file is left beside it";

    // With room again the same save goes through.
    w.FormStorage1->SaveFormSettings();
    EXPECT_NE(utf8(file).find("CAS_IP_or_COM_Text=" + std::string(200, '9') + "\r\n"), std::string::npos);
}

TEST(FormStorage, HandWrittenConnectionFileRestoresWhatItCanAndKeepsItsOtherLines)
{
    TempDir dir;
    const auto file = dir / "CAS_NAME_hand.ini";
    spit(file, fixture("hand-connection.ini"));
    TF_Param w;
    w.FormStorage1->setActive(false);
    w.FormStorage1->SetIniFileName(qpath(file));
    w.FormStorage1->RestoreFormSettings();
    EXPECT_EQ(w.CAS_IP_or_COM->text(), QStringLiteral("10.0.0.5")); // spacing, case and quotes
    EXPECT_EQ(w.CAS_Port->GetIntValue(), 4001);                     // the first of two keys
    EXPECT_EQ(w.CAS_Number->GetIntValue(), 1);                      // "abc": unchanged
    EXPECT_EQ(w.CAS_TimeOut->GetIntValue(), 2000);                  // "2e3" is a float text
    EXPECT_TRUE(w.radio("CAS_CL5000J")->isChecked());
    EXPECT_TRUE(w.radio("CAS_Ethernet")->isChecked());
    EXPECT_EQ(w.CAS_COM_Speed->currentIndex(), 0); // "0x2" is no decimal integer: 0
    EXPECT_EQ(w.CAS_Rep->GetIntValue(), 5);        // empty: unchanged

    // The file has this key twice. The restore used the first, and the save has to change that
    // same one.
    w.CAS_Port->SetValue(4002);
    w.FormStorage1->SaveFormSettings();
    const std::string saved = utf8(file);
    // 47 characters are the comment line (18 with its line end), "[Other]" (9), the Keep line (18)
    // and the "[ " that opens the next header.
    EXPECT_EQ(saved.substr(0, 47), "; edited by hand\r\n[Other]\r\nKeep = this line\r\n[ ");
    // Section and key are matched without regard to case or blanks, and the save keeps the
    // spelling found in the file instead of adding a second section.
    EXPECT_NE(saved.find("[ tf_param ]\r\ncas_ip_or_com_text=10.0.0.5\r\n"), std::string::npos) << saved;
    // Only the first of the two equal keys takes the new number; the later 9999 stays.
    EXPECT_NE(saved.find("\r\nCAS_Port_Value=4002\r\nCAS_Port_Value=9999\r\n"), std::string::npos) << saved;
    // A line that is no key at all is kept too, and FormVersion and the button state follow it.
    EXPECT_NE(saved.find("garbage line without equals\r\nFormVersion=0\r\nCAS_V15_Checked=False\r\n"),
              std::string::npos)
        << saved;
}

TEST(FormStorage, BrokenFileRestoresWhatItCanAndNeverBelievesItsCounts)
{
    TempDir dir;
    spit(dir / "broken.ini", fixture("broken-kinds-window.ini"));
    TF_Kinds w;
    // Declared after the window, so it is destroyed first and never outlives the window it refers
    // to.
    TFormStorage storage(&w);
    storage.setActive(false);
    // Without options no placement is read or written, only the version and the stored properties.
    storage.setOptions({});
    storage.setStoredProps(vendrok::test::kindsStoredProps(w));
    storage.SetIniFileName(qpath(dir / "broken.ini"));
    storage.RestoreFormSettings();
    const vendrok::test::KindsControl& k = *w.kinds;
    EXPECT_EQ(k.number, 12);
    EXPECT_EQ(k.shape, vendrok::test::KindsControl::stCircle);
    EXPECT_EQ(k.sides, vendrok::test::KindsControl::sdTop);
    EXPECT_EQ(k.extended, 0.0L);
    // The length 5 is needed, since a plain C string would end at the NUL after "ab".
    EXPECT_EQ(k.caption, QString::fromUtf8("ab\0cd", 5));
    EXPECT_EQ(k.partner, nullptr);
    // Gaps become empty strings, so "six" keeps its place at index 5 and does not move up to 2.
    EXPECT_EQ(k.lines, (QStringList{"one", "two", "", "", "", "six"}));
    // The count has to be right before items[1] is touched.
    ASSERT_EQ(k.items->Count(), 2);
    EXPECT_EQ(k.items->items[0]->title, QStringLiteral("first"));
    EXPECT_EQ(k.items->items[1]->weight, 0);

    // Written back, the NUL is a blank and nothing else breaks.
    storage.SaveFormSettings();
    // Searched as raw bytes; the text itself is plain ASCII, so no conversion is needed.
    const std::string saved = slurp(dir / "broken.ini");
    EXPECT_EQ(saved.find('\0'), std::string::npos);
    EXPECT_NE(saved.find("Kinds1_Caption=ab cd\r\n"), std::string::npos);
}

TEST(FormStorage, KindsWindowWithPlacementAndValuesIsByteExact)
{
    TempDir dir;
    const auto file = dir / "F_Kinds.INI";
    {
        TF_Kinds w;
        vendrok::test::fillKinds(w);
        w.setGeometry(40, 50, 300, 200);
        TFormStorage storage(&w);
        // The options are left alone here, so the file holds the window's placement beside its
        // properties and values.
        storage.setActive(false);
        storage.setStoredProps(vendrok::test::kindsStoredProps(w));
        storage.WriteStoredValue(QStringLiteral("ModeProg"), QStringLiteral("1"));
        storage.WriteStoredValue(QStringLiteral("Ratio"), 1.5);
        storage.StoredValues()->Add()->SetName(QStringLiteral("Secret"));
        // The two writes above created items 0 and 1, so the item just added is number 2.
        storage.StoredValues()->Items(2)->setKeyString(QStringLiteral("ключ"));
        storage.StoredValues()->Items(2)->setValue(QStringLiteral("Пароль"));
        storage.SetIniFileName(qpath(file));
        storage.SaveFormSettings();
    }
    EXPECT_EQ(slurp(file), screenFixture("kinds-window.ini"));

    TF_Kinds back;
    TFormStorage storage(&back);
    storage.setActive(false);
    storage.setStoredProps(vendrok::test::kindsStoredProps(back));
    // The second storage gets the same names before it restores, and item 2 the same key string as
    // on the writing side.
    storage.StoredValues()->Add()->SetName(QStringLiteral("ModeProg"));
    storage.StoredValues()->Add()->SetName(QStringLiteral("Ratio"));
    storage.StoredValues()->Add()->SetName(QStringLiteral("Secret"));
    storage.StoredValues()->Items(2)->setKeyString(QStringLiteral("ключ"));
    storage.SetIniFileName(qpath(file));
    storage.RestoreFormSettings();
    // The window is never shown; an explicit restore sets its geometry all the same.
    EXPECT_EQ(back.geometry(), QRect(40, 50, 300, 200));
    EXPECT_EQ(storage.ReadStoredValue(QStringLiteral("modeprog")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(storage.ReadStoredValue(QStringLiteral("Ratio")),
              QVariant(QStringLiteral("1,5"))); // always text
    EXPECT_EQ(storage.ReadStoredValue(QStringLiteral("Secret")), QVariant(QStringLiteral("Пароль")));
    // Saving over the file it was read from must neither repeat nor reorder lines.
    storage.SaveFormSettings();
    EXPECT_EQ(slurp(file), screenFixture("kinds-window.ini"));
}

TEST(StoredValues, NamedValuesAreTextsInTheWindowsSection)
{
    TempDir dir;
    const auto file = dir / "values.ini";
    TF_Kinds w;
    TFormStorage storage(&w);
    storage.setActive(false);
    storage.setOptions({});
    storage.SetIniFileName(qpath(file));

    // Asking for an unknown name gives a null value and adds no item, as the count of five below
    // confirms.
    EXPECT_TRUE(storage.ReadStoredValue(QStringLiteral("Missing")).isNull());
    storage.WriteStoredValue(QStringLiteral("ModeProg"), QStringLiteral("1"));
    storage.WriteStoredValue(QStringLiteral("MODEPROG"), QStringLiteral("0")); // the same item
    storage.WriteStoredValue(QStringLiteral("Quotes"), QStringLiteral("\"\""));
    storage.WriteStoredValue(QStringLiteral("Word"), QStringLiteral("'x'"));
    // Carriage return and line feed each become a blank in the file. The value stays on one line,
    // and "Injected=1" cannot become a key of its own.
    storage.WriteStoredValue(QStringLiteral("Lines"), QStringLiteral("a\r\nInjected=1"));
    storage.WriteStoredValue(QStringLiteral("Число"), 5);
    ASSERT_EQ(storage.StoredValues()->Count(), 5);
    try {
        // Names are compared without case, so this clashes with item 0. The refused rename leaves
        // item 1 with its old name.
        storage.StoredValues()->Items(1)->SetName(QStringLiteral("modeprog"));
        FAIL() << "no error";
    } catch (const StorageError& e) {
        EXPECT_STREQ(e.what(), "String list does not allow duplicates");
    }
    EXPECT_EQ(storage.StoredValues()->Items(1)->Name(), QStringLiteral("Quotes"));
    // The handler gets the value by reference and can change what is written: "0" goes into the
    // file as "0!".
    storage.StoredValues()->Items(0)->OnSave = [](vendrok::controls::TStoredValue*, QVariant& v) {
        v = v.toString() + QStringLiteral("!");
    };
    storage.SaveFormSettings();
    // Values that begin and end with quotes get one more pair around them, which the restore below
    // takes off again. Items follow in the order they were added.
    EXPECT_EQ(utf8(file), "[TF_Kinds]\r\nFormVersion=0\r\nModeProg=0!\r\nQuotes=\"\"\"\"\r\nWord=\"'x'\"\r\n"
                          "Lines=a  Injected=1\r\nЧисло=5\r\n");

    TF_Kinds other;
    TFormStorage back(&other);
    back.setActive(false);
    back.setOptions({});
    back.SetIniFileName(qpath(file));
    // Every item starts as 7, so a value that came from the file can be told from one left alone.
    for (const char* name : {"ModeProg", "Quotes", "Word", "Число", "NotInFile"})
        back.WriteStoredValue(QString::fromUtf8(name), 7);
    QVariant seen;
    // Records what the event is given, which must be the text from the file and not the 7.
    back.StoredValues()->Items(0)->OnRestore = [&seen](vendrok::controls::TStoredValue*, QVariant& v) {
        seen = v;
    };
    back.RestoreFormSettings();
    EXPECT_EQ(seen, QVariant(QStringLiteral("0!")));
    EXPECT_EQ(back.ReadStoredValue(QStringLiteral("Quotes")), QVariant(QStringLiteral("\"\"")));
    EXPECT_EQ(back.ReadStoredValue(QStringLiteral("Word")), QVariant(QStringLiteral("'x'")));
    // Case is ignored for Cyrillic names as well as Latin ones.
    EXPECT_EQ(back.ReadStoredValue(QStringLiteral("число")), QVariant(QStringLiteral("5")));
    // A value missing from the file comes back as the text of what it held.
    EXPECT_EQ(back.ReadStoredValue(QStringLiteral("NotInFile")), QVariant(QStringLiteral("7")));
}

} // namespace
