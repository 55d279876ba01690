/*
 * Checks name masks, folder listing, the scan by date, and the reading, replacing and deleting of
 * files, against real files in a temporary folder made for each test. The helpers create files,
 * give them fixed times and read them back, so expected lists and contents are exact. The scan
 * tests share one tree whose times and names are picked to force ties and near misses. The writing
 * tests check what a failure leaves behind as well: the old contents, no temporary file, and the
 * reason in errno.
 */
#include "platform/atomic_file.h"
#include "platform/date_format.h"
#include "platform/file_mask.h"
#include "platform/file_routines.h"
#include "platform/unix_time.h"

#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "support/without_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace vendrok::platform;
namespace fs = std::filesystem;

// These are local times, as setChangeTime converts them with the local zone.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return encodeDateTime({y, mo, d, h, mi, s, 0});
}

// Creates missing parent folders first, since opening a file does not. An existing file is
// overwritten.
void makeFile(const fs::path& path, const std::string& bytes = "x")
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sets access and modification time alike. It has to run after the contents are written, because
// writing sets a new time. A failed assertion leaves only this helper, and the calling test goes
// on.
void setChangeTime(const fs::path& path, DateTime local)
{
    const timespec times[2] = {{unixFromLocalDateTime(local), 0}, {unixFromLocalDateTime(local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// A file that cannot be read gives a marker text, so that it cannot be mistaken for an empty file.
std::string contents(const fs::path& path)
{
    return readFile(path.string()).value_or("<missing>");
}

std::vector<std::string> sorted(std::vector<std::string> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// Directory iteration has no fixed order, so the names are sorted before they are compared.
// Folders and links are listed too, but not entered.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return sorted(names);
}

TEST(FileMask, Table)
{
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    // The mask must cover the whole name, so "Vygruzka*.txt" does not match a name ending in .bak.
    // Case is ignored for Cyrillic as well as Latin letters, but ё and е stay different letters.
    // The long run of a's has no b at its end: a matcher that retries every split between the
    // stars would practically never finish on it.
    const Case cases[] = {
        {"Vygruzka1.txt", "Vygruzka*.txt", true},
        {"VYGRUZKA1.TXT", "vygruzka*.txt", true},
        {"Vygruzka.txt", "Vygruzka*.txt", true},
        {"Vygruzka1.txt.bak", "Vygruzka*.txt", false},
        {"Выгрузка1.txt", "ВЫГРУЗКА?.TXT", true},
        {"ёлка.txt", "ЁЛКА.txt", true},
        {"Їжак Ґ", "їжак ґ", true},
        {"елка.txt", "ЁЛКА.txt", false},
        {"a.txt", "?.txt", true},
        {"я.txt", "?.txt", true}, // one character, two bytes
        {"ab.txt", "?.txt", false},
        {"", "*", true},
        {"", "?", false},
        {"abc", "a*b*c", true},
        {"abcd", "a*c", false},
        {"a", "", false},
        // A star in the name is a character like any other; the mask's star
        // still stands for any run of them.
        {"CAS_NAME_*x.ini", "*CAS_NAME_*.ini", true},
        {"a*b", "a*", true},
        {"Vygruzka*1.txt", "Vygruzka*.txt", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "*a*a*a*a*a*a*a*a*a*a*b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(ListDir, MaskHasAStarBeforeIt)
{
    vendrok::test::TempDir dir;
    makeFile(dir / "CAS_NAME_Весы 1.ini");
    makeFile(dir / "OLD_CAS_NAME_x.ini");
    makeFile(dir / "cas_name_lower.INI");
    makeFile(dir / "CAS_NAME_x.ini.bak");
    makeFile(dir / "other.txt");
    fs::create_directory(dir / "CAS_NAME_folder.ini");

    // Because of the star put in front, "CAS_NAME_*.ini" finds OLD_CAS_NAME_x.ini too. Folders are
    // listed like files, and the .bak name fails at its end.
    EXPECT_EQ(
        sorted(ListDir(dir.path().string(), "CAS_NAME_*.ini", false)),
        sorted({"CAS_NAME_Весы 1.ini", "OLD_CAS_NAME_x.ini", "cas_name_lower.INI", "CAS_NAME_folder.ini"}));
    // The folder is taken as given: a trailing "/" doubles the separator.
    const std::string folder = dir.path().string() + "/";
    const auto full = ListDir(folder, "OLD_*", true);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0], folder + "/OLD_CAS_NAME_x.ini");
    EXPECT_TRUE(fs::exists(full[0]));

    // An empty mask becomes a lone star and lists all six entries, the folder included.
    EXPECT_EQ(ListDir(dir.path().string(), "", false).size(), 6u);
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(ListDir((dir / "missing").string(), "*", true).empty());
}

// A name that is not UTF-8 (Windows-1251 bytes from an old archive) is
// listed, scanned and deleted by its bytes as they are.
TEST(FileRoutines, NamesAreKeptAsTheirBytes)
{
    vendrok::test::TempDir dir;
    const std::string name = "\xC2\xFB\xE3\xF0\xF3\xE7\xEA\xE0.txt"; // "Выгрузка.txt" in 1251
    makeFile(dir / name);
    const std::string path = dir.path().string() + "/" + name;
    EXPECT_EQ(ListDir(dir.path().string(), ".txt", true), (std::vector<std::string>{path}));
    EXPECT_EQ(ScanFilesByDate(dir.path().string(), "*.txt", true), (std::vector<std::string>{path}));
    // Eight question marks match the eight bytes before the extension: a byte that is not valid
    // UTF-8 counts as one character.
    EXPECT_EQ(ScanFilesByDate(dir.path().string(), "????????.txt", true), (std::vector<std::string>{path}));
    DeleteFileIfExists(path);
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

// Holds the tree for the scan tests. SetUp lists the entries in the order a scan should return
// them, apart from those the usual mask leaves out.
class ScanByDate : public testing::Test {
protected:
    void SetUp() override
    {
        // In mask order: a matching folder (date 0) first, then by date, and
        // within one 2-second step by path, letter case ignored.
        fs::create_directory(dir / "Vygruzka_old.txt");
        file("Vygruzka_old.txt/Vygruzka3.txt", at(2024, 1, 10, 8, 0, 0));
        file("sub/deeper/Vygruzka2.txt", at(2024, 1, 10, 9, 59, 58));
        // 10:00:01 falls into the same two-second step as 10:00:00 of the next file. The tie goes
        // to the path, and "b/" sorts before "VYGRUZKA1" even though it was written later here.
        file("VYGRUZKA1.TXT", at(2024, 1, 10, 10, 0, 1));
        file("b/vygruzka0.txt", at(2024, 1, 10, 10, 0, 0));
        file("c/Vygruzka9.txt", at(2024, 1, 10, 10, 0, 2));
        file("Vygruzka.dat", at(2024, 1, 1));
        // Latin and Cyrillic names look alike but share no letters, so this file answers only to
        // the Cyrillic mask.
        file("ВЫГРУЗКА5.txt", at(2023, 12, 31, 23, 59, 59));
        // A link back to the root must not be followed.
        fs::create_directory_symlink(dir.path(), dir / "loop");
    }

    // Sets the time only after the file has been written, as writing would replace it.
    void file(const std::string& relative, DateTime changed)
    {
        makeFile(dir / relative);
        setChangeTime(dir / relative, changed);
    }

    std::string root() const { return dir.path().string(); }

    vendrok::test::TempDir dir;
};

TEST_F(ScanByDate, OrdersByDateThenPathIgnoringCase)
{
    const std::string r = root();
    // The folder has date 0 and comes first, ahead of its own file from 08:00. The files of
    // 10:00:00 and 10:00:01 tie and are ordered by path, and 10:00:02 starts the next step.
    EXPECT_EQ(ScanFilesByDate(r, "Vygruzka*.txt", true),
              (std::vector<std::string>{r + "/Vygruzka_old.txt", r + "/Vygruzka_old.txt/Vygruzka3.txt",
                                        r + "/sub/deeper/Vygruzka2.txt", r + "/b/vygruzka0.txt",
                                        r + "/VYGRUZKA1.TXT", r + "/c/Vygruzka9.txt"}));
    EXPECT_EQ(ScanFilesByDate(r, "выгрузка*.TXT", true), (std::vector<std::string>{r + "/ВЫГРУЗКА5.txt"}));
}

TEST_F(ScanByDate, KeysAreTheTwoSecondTimeStamp)
{
    const std::string r = root();
    // With false as the third argument each entry starts with its sort key, fourteen digits and a
    // blank. Date 0 formats as 18991230000000, and 23:59:59 is rounded down to 23:59:58.
    const auto keyed = ScanFilesByDate(r, "*.txt", false);
    ASSERT_EQ(keyed.size(), 7u);
    EXPECT_EQ(keyed[0], "18991230000000 " + r + "/Vygruzka_old.txt");
    EXPECT_EQ(keyed[1], "20231231235958 " + r + "/ВЫГРУЗКА5.txt");
    EXPECT_EQ(keyed[5], "20240110100000 " + r + "/VYGRUZKA1.TXT");
}

TEST_F(ScanByDate, SkippedFoldersAreNeitherListedNorEntered)
{
    const std::string r = root();
    // The callback gets the bare folder name, not the path. Skipping "sub" also loses everything
    // below it, such as sub/deeper/Vygruzka2.txt.
    const auto skip = [](std::string_view name) { return name == "sub" || name == "Vygruzka_old.txt"; };
    EXPECT_EQ(
        ScanFilesByDate(r, "Vygruzka*.txt", true, {}, skip),
        (std::vector<std::string>{r + "/b/vygruzka0.txt", r + "/VYGRUZKA1.TXT", r + "/c/Vygruzka9.txt"}));
    // A file of such a name is still listed.
    const auto files = [](std::string_view name) { return name == "VYGRUZKA1.TXT"; };
    EXPECT_EQ(ScanFilesByDate(r, "VYGRUZKA1.TXT", true, {}, files),
              (std::vector<std::string>{r + "/VYGRUZKA1.TXT"}));
}

TEST_F(ScanByDate, BlankMaskScansNothing)
{
    int asked = 0;
    // The comma operator counts the question first and then answers no.
    const auto stop = [&] { return ++asked, false; };
    EXPECT_TRUE(ScanFilesByDate(root(), " \t", true, stop).empty());
    // A mask of nothing but blanks returns before the callback is asked even once.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(ScanFilesByDate(root() + "/missing", "*", true).empty());
}

TEST_F(ScanByDate, StopBeforeTheScanGivesNothing)
{
    EXPECT_TRUE(ScanFilesByDate(root(), "*.txt", true, [] { return true; }).empty());
}

TEST(ScanFilesByDate, StopIsAskedEveryHundredEntries)
{
    vendrok::test::TempDir dir;
    // 250 files are enough to pass the hundred mark twice within one folder.
    for (int i = 0; i < 250; ++i)
        makeFile(dir / ("f" + std::to_string(i) + ".txt"));
    int asked = 0;
    // Before the scan, then at 0, 100 and 200 files of the one pass, then once
    // for the (empty) sub-folder pass.
    EXPECT_EQ(ScanFilesByDate(dir.path().string(), "*.txt", true, [&] { return ++asked, false; }).size(),
              250u);
    EXPECT_EQ(asked, 4);
    // The callback counts through a reference, so the count starts again for the second scan. A
    // stop in the middle gives an empty list, not the names collected so far.
    asked = 0;
    EXPECT_TRUE(ScanFilesByDate(dir.path().string(), "*.txt", true, [&] { return ++asked == 3; }).empty());
}

TEST(ScanFilesByDate, StopInsideASubFolderEmptiesOnlyItsList)
{
    vendrok::test::TempDir dir;
    makeFile(dir / "top.txt");
    makeFile(dir / "s1/one.txt");
    makeFile(dir / "s2/two.txt");
    // Root: before the scan, files pass at 0, folder pass at 0; then each
    // sub-folder asks on entry and is stopped.
    int asked = 0;
    // The first three questions are answered no and all later ones yes, so both sub-folders stop
    // on entry and add nothing. The root's own list was not stopped and keeps top.txt.
    const auto result = ScanFilesByDate(dir.path().string(), "*.txt", true, [&] { return ++asked > 3; });
    EXPECT_EQ(result, (std::vector<std::string>{dir.path().string() + "/top.txt"}));
}

TEST(FileAttributes, ReadOnlyFilesAreClearedAndReplaced)
{
    vendrok::test::TempDir dir;
    const auto path = dir / "settings.dat";
    makeFile(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);

    ClearFileAttributes(path.string());
    EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);

    // The file is made read-only again, to show that a write replaces it without the attributes
    // being cleared first, and that the new file is writable.
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_TRUE(WriteBufferToFile(path.string(), "new"));
    EXPECT_EQ(contents(path), "new");
    EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);

    ClearFileAttributes((dir / "missing").string()); // ignored
}

TEST(FileDateTime, TwoSecondStepsAndNoDate)
{
    vendrok::test::TempDir dir;
    const auto path = dir / "a.txt";
    makeFile(path);
    setChangeTime(path, at(2024, 3, 5, 10, 20, 31));
    // Seconds are rounded down to an even number: 31 becomes 30.
    EXPECT_EQ(formatDateTime("yyyy-mm-dd hh:nn:ss", FileDateTime(path.string())), "2024-03-05 10:20:30");
    setChangeTime(path, at(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(FileDateTime(path.string()), at(2024, 12, 31, 23, 59, 58));
    setChangeTime(path, at(1975, 1, 1, 12));
    // A time in 1975 gives 0, the same "no date" answer as a folder or a missing file.
    EXPECT_EQ(FileDateTime(path.string()), 0);
    EXPECT_EQ(FileDateTime(dir.path().string()), 0);
    EXPECT_EQ(FileDateTime((dir / "missing").string()), 0);
}

TEST(DeleteFileIfExists, FilesOnly)
{
    vendrok::test::TempDir dir;
    makeFile(dir / "ro.txt");
    fs::permissions(dir / "ro.txt", fs::perms::owner_read);
    fs::create_directory(dir / "folder");
    makeFile(dir / "target.txt", "kept");
    fs::create_symlink(dir / "target.txt", dir / "link.txt");

    // A read-only file goes as well. For a link the link itself is removed and its target stays; a
    // folder and a missing name are passed over without an error.
    for (const char* name : {"ro.txt", "folder", "link.txt", "missing.txt"})
        DeleteFileIfExists((dir / name).string());
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"folder", "target.txt"}));
    EXPECT_EQ(contents(dir / "target.txt"), "kept");
}

TEST(WriteBufferToFile, ReplacesAndLeavesNoTemporary)
{
    vendrok::test::TempDir dir;
    const auto path = dir / "Prm_goods.dat";
    const std::string record(2244, '\x7F');
    EXPECT_TRUE(WriteBufferToFile(path.string(), record.data(), record.size()));
    EXPECT_EQ(contents(path), record);
    // A shorter text after a longer one shows that nothing of the old 2244 bytes is left at the
    // end.
    EXPECT_TRUE(WriteBufferToFile(path.string(), std::string("short")));
    EXPECT_EQ(contents(path), "short");
    // Writing nothing succeeds and leaves an empty file, not a missing one.
    EXPECT_TRUE(WriteBufferToFile(path.string(), std::string()));
    EXPECT_EQ(contents(path), "");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"Prm_goods.dat"}));
    // The parent folder is not created on the way, so the write fails.
    EXPECT_FALSE(WriteBufferToFile((dir / "missing/x.dat").string(), "x"));
}

TEST(WriteFileAtomically, KeepsPermissionsAndWritesThroughLinks)
{
    vendrok::test::TempDir dir;
    const auto path = dir / "Vendrok.INI";
    makeFile(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(path, dir / "link.ini");

    // The write has to follow the link to its target: replacing the name itself would turn the
    // link into a plain file and leave the target old. The target also keeps its mode, which a
    // newly created file would not have by itself.
    EXPECT_TRUE(writeFileAtomically((dir / "link.ini").string(), "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(WriteFileAtomically, FailedWriteKeepsTheOldFile)
{
    vendrok::test::TempDir dir;
    const auto path = dir / "Tables.dat";
    makeFile(path, "old contents");

    // A file-size limit makes the write fail part way, as a full disk would.
    bool written = true;
    {
        const vendrok::test::FileSizeLimit limit(4096);
        // 100000 bytes go past the limit of 4096. The result is kept in a variable and checked
        // after the block, so that the limit covers the write alone.
        written = writeFileAtomically(path.string(), std::string(100000, 'n'));
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(contents(path), "old contents");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"Tables.dat"}));
}

TEST(WriteFileAtomically, FailedRenameRemovesTheTemporary)
{
    vendrok::test::TempDir dir;
    makeFile(dir / "busy/inside.txt", "kept");
    // A file cannot be renamed over a folder, so this fails in the last step, when the new
    // contents have already been written under a temporary name.
    EXPECT_FALSE(writeFileAtomically((dir / "busy").string(), "new"));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"busy"}));
    EXPECT_EQ(contents(dir / "busy/inside.txt"), "kept");
}

// The caller tells the operator why: errno holds the reason of the step
// that failed.
TEST(WriteFileAtomically, AFailureLeavesItsReasonInErrno)
{
    vendrok::test::TempDir dir;
    makeFile(dir / "busy/inside.txt", "kept");
    makeFile(dir / "plain.txt", "a file");
    // The reasons are errno numbers as Linux defines them: 21 is EISDIR, 2 is ENOENT and 20 is
    // ENOTDIR.
    const struct {
        std::string path;
        int reason;
    } cases[] = {
        {(dir / "busy").string(), 21},            // a folder stands at the name
        {(dir / "busy").string() + "/", 21},      // the name is a folder's
        {(dir / "missing/x.dat").string(), 2},    // no such folder
        {(dir / "plain.txt/x.dat").string(), 20}, // a file stands as a folder
    };
    for (const auto& c : cases) {
        // Cleared first, so that a value left by an earlier call cannot pass for the reason of
        // this one.
        errno = 0;
        const bool written = writeFileAtomically(c.path, "new");
        // Copied at once, since the checks and their output may change errno.
        const int reason = errno;
        EXPECT_FALSE(written) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    bool written = true;
    int reason = 0;
    {
        const vendrok::test::FileSizeLimit limit(4096);
        errno = 0;
        written = writeFileAtomically((dir / "big.dat").string(), std::string(100000, 'n'));
        // Taken inside the block, before lifting the limit can make system calls that overwrite
        // errno.
        reason = errno;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, 27); // too large, as on a disk that fills up
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"busy", "plain.txt"}));
}

TEST(WriteFileAtomically, ReadOnlyFolderKeepsTheOldFile)
{
    // Root may write into any folder whatever its permissions, so the write would succeed and the
    // test would show nothing.
    vendrok::test::runWithoutRootRights([] {
        vendrok::test::TempDir dir;
        const auto path = dir / "locked/Tables.dat";
        makeFile(path, "old");
        // Without the write permission no file can be created or renamed in the folder, though its
        // contents can still be read.
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(WriteBufferToFile(path.string(), "new"));
        // The rights are given back so that the temporary folder can be removed afterwards.
        fs::permissions(dir / "locked", fs::perms::owner_all);
        EXPECT_EQ(contents(path), "old");
        EXPECT_EQ(namesIn(dir / "locked"), (std::vector<std::string>{"Tables.dat"}));
    });
}

TEST(ReadFileToString, ExactCountOrNothing)
{
    vendrok::test::TempDir dir;
    makeFile(dir / "short.dat", std::string(2000, 'a'));
    makeFile(dir / "long.dat", std::string(2244, 'b') + std::string(756, 'c'));
    // Filled with a mark, so that a failed read which touched the buffer would show.
    std::string record(2244, '-');

    // 2000 bytes are too few for a record of 2244. The read reports failure and leaves the buffer
    // as it was instead of filling part of it.
    EXPECT_FALSE(ReadFileToString((dir / "short.dat").string(), record.data(), record.size()));
    EXPECT_EQ(record, std::string(2244, '-'));
    EXPECT_FALSE(ReadFileToString((dir / "missing.dat").string(), record.data(), record.size()));
    EXPECT_EQ(record, std::string(2244, '-'));
    // A longer file is fine: the first 2244 of its 3000 bytes are taken and the c's are left out.
    EXPECT_TRUE(ReadFileToString((dir / "long.dat").string(), record.data(), record.size()));
    EXPECT_EQ(record, std::string(2244, 'b'));
}

TEST(EnsureDirectory, OnlyTheLastLevel)
{
    vendrok::test::TempDir dir;
    EXPECT_TRUE(EnsureDirectory((dir / "Logs").string()));
    EXPECT_TRUE(fs::is_directory(dir / "Logs"));
    // True means that the folder was created by this call, so an existing one gives false.
    EXPECT_FALSE(EnsureDirectory((dir / "Logs").string()));
    // The parent is missing and is not created either, as the next check confirms.
    EXPECT_FALSE(EnsureDirectory((dir / "a/b").string()));
    EXPECT_FALSE(fs::exists(dir / "a"));
}

TEST(NameWithoutExt, CutsFourCharacters)
{
    EXPECT_EQ(NameWithoutExt("/srv/Scales/1/Vygruzka1.txt"), "Vygruzka1");
    EXPECT_EQ(NameWithoutExt("Backup/Vygruzka1.txt"), "Vygruzka1");
    // Takes what follows the last slash and drops four characters without looking for a point, so
    // "data.html" becomes "data." and not "data".
    EXPECT_EQ(NameWithoutExt("/srv/Scales/1/data.html"), "data.");
    EXPECT_EQ(NameWithoutExt("Выгрузка.txt"), "Выгрузка");
    // A name of four characters or fewer leaves an empty text.
    EXPECT_EQ(NameWithoutExt("a/abcd"), "");
    EXPECT_EQ(NameWithoutExt("a/"), "");
    EXPECT_EQ(NameWithoutExt(""), "");
}

} // namespace
