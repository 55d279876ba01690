// A scale folder is one program's while its check works there: another
// program's hold leaves the folder for a later check, with a line in the
// log, and the check's own hold goes when the check ends, however it ends.

#include "server_fixture.h"

#include "scalesim/faults.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace vendrok;
using test::goodsLine;
using test::ServerFixture;
namespace fs = std::filesystem;

// The folder's lock as another program takes it: the file beside the
// database, locked whole. Let go when the object goes.
class OtherProgramsHold {
public:
    explicit OtherProgramsHold(const fs::path& folder)
        : fd_(::open((folder / ".ScalesBD.dat.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherProgramsHold()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OtherProgramsHold(const OtherProgramsHold&) = delete;
    OtherProgramsHold& operator=(const OtherProgramsHold&) = delete;

    // False when some other holder had it.
    bool locked() const { return locked_; }

private:
    int fd_;
    bool locked_ = false;
};

bool heldByTheServer(const fs::path& folder)
{
    return !OtherProgramsHold(folder).locked();
}

TEST(ScaleFolderHold, AFolderAnotherProgramHoldsIsLeftForTheNextCheck)
{
    ServerFixture s;
    const auto a = s.input("A/Vygruzka1.txt", {goodsLine(1, 100)}, ServerFixture::minutes(-20));
    const auto a2 = s.input("A/Vygruzka2.txt", {goodsLine(2, 200)}, ServerFixture::minutes(-15));
    const auto b = s.input("B/Vygruzka1.txt", {goodsLine(7, 700)}, ServerFixture::minutes(-10));
    {
        OtherProgramsHold other(s.scales / "A");
        ASSERT_TRUE(other.locked());

        s.server.CheckScalesFolder();

        EXPECT_TRUE(fs::exists(a));
        EXPECT_TRUE(fs::exists(a2));
        EXPECT_FALSE(fs::exists(s.scales / "A/ScalesBD.dat"));
        EXPECT_FALSE(fs::exists(s.scales / "A/Logs"));
        EXPECT_FALSE(fs::exists(b));
        EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{7, 700}}));
        const std::string line = " Сервер Весов: Каталог весов \"" + (s.scales / "A").string() +
                                 "/\" занят другой программой, его файлы будут обработаны при следующей "
                                 "проверке.";
        const auto texts = s.logTexts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), line), 1);
    }

    s.server.CheckScalesFolder();

    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(a2));
    EXPECT_EQ(s.pricesOnScale(), (std::map<std::int32_t, std::int32_t>{{1, 100}, {2, 200}, {7, 700}}));
    EXPECT_EQ(s.database("A").goods.size(), 2u);
}

// The check holds the folder while it works there, and lets it go as it
// ends: done, with the file kept after a transfer error, stopped by the
// operator, or left by an exception (thrown as the file's run begins, where
// nothing catches it).
TEST(ScaleFolderHold, TheCheckHoldsTheFolderUntilItEndsHoweverItEnds)
{
    using Hook = std::function<void()>;
    struct Case {
        const char* name;
        // Installs `meanwhile` to run once inside the check, then the case's
        // own step.
        std::function<void(ServerFixture&, Hook meanwhile)> arrange;
        bool throws;
    };
    const Case cases[] = {
        {"done", [](ServerFixture& s, Hook meanwhile) { s.windows().progress.onPump = meanwhile; }, false},
        {"a transfer error",
         [](ServerFixture& s, Hook meanwhile) {
             s.windows().progress.onPump = [&s, meanwhile] {
                 meanwhile();
                 s.sim.setFaults({.kind = scalesim::Faults::Kind::Silent});
             };
         },
         false},
        {"the operator's stop",
         [](ServerFixture& s, Hook meanwhile) {
             s.windows().progress.onPump = [&s, meanwhile] {
                 meanwhile();
                 s.ctx().AbortFlag = 1;
             };
         },
         false},
        {"an exception",
         [](ServerFixture& s, Hook meanwhile) {
             s.windows().progress.onRepaint = [meanwhile] {
                 meanwhile();
                 throw std::runtime_error("out of memory");
             };
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerFixture s;
        s.input("A/Vygruzka1.txt", {goodsLine(1, 100), goodsLine(2, 200)});
        int probes = 0;
        bool heldMeanwhile = false;
        c.arrange(s, [&] {
            if (probes++ == 0)
                heldMeanwhile = heldByTheServer(s.scales / "A");
        });

        if (c.throws)
            EXPECT_THROW(s.server.CheckScalesFolder(), std::runtime_error);
        else
            s.server.CheckScalesFolder();

        EXPECT_TRUE(heldMeanwhile);
        EXPECT_FALSE(heldByTheServer(s.scales / "A"));
    }
}

} // namespace
