// The settings the windows read, as bytes from anywhere. The first byte picks
// what the rest is: one of the files the program keeps in its folder
// (FormINI/*.INI, the connection parameters CAS_NAME_*.ini, the table
// windows' files), which the whole program then starts on, showing both
// tables; or a settings or hot-key file the operator imports into the scale
// settings or hot-key window. Nothing may crash or hang. The program folder
// is a temporary one, removed after each input.
#include "app/dialog/program_dialog.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/hot_keys/tf_keys_plu.h"
#include "app/main_window/tform1.h"
#include "app/main_window/tray_icon_port.h"
#include "app/program/program.h"
#include "app/scale_settings/settings_file_transfer.h"
#include "app/scale_settings/tf_setting.h"
#include "app/table_window/tf_search.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace vendrok;

class NoTrayIcon final : public app::TrayIconPort {
public:
    bool notificationAreaAvailable() const override { return false; }
    void setActive(bool on) override { active_ = on; }
    bool active() const override { return active_; }
    void setIcon(const QIcon&) override {}
    void setHint(const QString& hint) override { hint_ = hint; }
    QString hint() const override { return hint_; }
    void setPopupMenu(QMenu*) override {}

private:
    bool active_ = false;
    QString hint_;
};

int appArgc = 1;
char appName[] = "fuzz_window_settings";
char* appArgv[] = {appName, nullptr};
platform::ManualClock* programClock = nullptr;
// The files a program keeps in its folder after a session, by their path in it.
std::map<std::string, std::string> storedFiles;

// The whole program on the folder, started as at a user's start, with its
// timers held so that no job, server or idle close ever runs.
std::unique_ptr<app::Program> startProgram(const std::filesystem::path& home)
{
    auto program = std::make_unique<app::Program>(
        app::Program::Options{home, {}, std::make_unique<NoTrayIcon>()}, *programClock);
    constexpr int kDay = 24 * 60 * 60 * 1000;
    for (const auto which :
         {scale::MainTimer::CommandLineJob, scale::MainTimer::CloseCountdown, scale::MainTimer::ServerTick,
          scale::MainTimer::ServerStartStop, scale::MainTimer::LinkIdleClose})
        program->Form1().timer(which)->setInterval(kDay);
    program->start();
    program->tables()->lists().ShowGoodsTable(false);
    program->tables()->lists().ShowMessagesTable(false);
    QApplication::processEvents();
    return program;
}

bool isLog(const std::filesystem::path& file)
{
    const std::string ext = file.extension().string();
    return ext == ".html" || ext == ".HTML" || ext == ".txt";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(appArgc, appArgv);
    programClock = new platform::ManualClock(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0}));
    app::ProgramDialog::setDefaultAnswer(app::ScopedDialogAnswers::kEscape);
    // One session on an empty folder, ended as the user ends it, leaves
    // every file the windows read.
    test::TempDir home;
    auto session = startProgram(home.path());
    session->tables()->F_SearchGoods().close();
    session->tables()->F_SearchMessages().close();
    session->Form1().close();
    session.reset();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
        if (entry.is_regular_file() && !isLog(entry.path()))
            storedFiles[std::filesystem::relative(entry.path(), home.path()).string()] =
                platform::readFile(entry.path().string()).value_or("");
    if (storedFiles.empty())
        std::abort();
    // Seeds for the corpus: each stored file as an input that picks it.
    if (const char* dump = std::getenv("VENDROK_FUZZ_DUMP_SEEDS")) {
        std::size_t index = 0;
        for (const auto& [name, contents] : storedFiles) {
            std::string seed(1, static_cast<char>(index++));
            seed += contents;
            platform::writeFileAtomically(
                (std::filesystem::path(dump) / std::filesystem::path(name).filename()).string(), seed);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t choice = data[0] % (storedFiles.size() + 2);
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    test::TempDir home;
    std::size_t index = 0;
    for (const auto& [name, contents] : storedFiles) {
        const std::filesystem::path path = home.path() / name;
        std::filesystem::create_directories(path.parent_path());
        platform::writeFileAtomically(path.string(), index++ == choice ? bytes : contents);
    }
    app::ProgramDialog::clearNextAnswers();
    app::ProgramDialog::setDefaultAnswer(app::ScopedDialogAnswers::kEscape);
    auto program = startProgram(home.path());
    if (choice >= storedFiles.size()) {
        const std::filesystem::path imported = home.path() / "imported.ini";
        platform::writeFileAtomically(imported.string(), bytes);
        app::SettingsFileTransfer::setNextFile(QString::fromStdString(imported.string()));
        if (choice == storedFiles.size())
            program->F_Setting().fileTransfer().importFromFile();
        else
            program->F_KeysPLU().fileTransfer().importFromFile();
    }
    program.reset();
    return 0;
}
