// The settings the windows read, as bytes from anywhere. The first byte picks
// what the rest is: one of the files the program keeps in its folder and
// reads back when it starts or a window first shows (the connection
// parameters CAS_NAME_*.ini, the windows' FormINI/*.INI, the table windows'
// stored record, column layout and search options), which the program then
// starts on, showing both tables with a few records and the window the file
// belongs to; or a settings or hot-key file the operator imports into the
// scale settings or hot-key window. Nothing may crash or hang. The program
// folder is a temporary one, removed after each input.
#include "app/dialog/program_dialog.h"
#include "app/goods_deletion/tf_delete_goods.h"
#include "app/goods_editor/tf_chn_goods.h"
#include "app/goods_list/goods_lists.h"
#include "app/goods_list/table_windows.h"
#include "app/goods_range/tf_read_goods.h"
#include "app/hot_keys/tf_keys_plu.h"
#include "app/main_window/tform1.h"
#include "app/message_editor/tf_chn_message.h"
#include "app/message_range/tf_read_messages.h"
#include "app/program/program.h"
#include "app/scale_settings/settings_file_transfer.h"
#include "app/scale_settings/tf_setting.h"
#include "app/table_window/tf_search.h"
#include "harness/held_program.h"
#include "harness/scratch_file.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "scale/context/scale_context.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QTimer>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace vendrok;

int appArgc = 1;
char appName[] = "fuzz_window_settings";
char* appArgv[] = {appName, nullptr};
platform::ManualClock* programClock = nullptr;

// Which window reads a stored file besides the start itself.
enum class Reader { Start, GoodsEditor, MessageEditor, ReadGoods, ReadMessages, DeleteGoods };

struct StoredFile {
    const char* path; // in the program folder
    Reader reader;
};

// The files the program reads back, in the order the first byte picks them
// (kept, so that the corpus keeps its meaning). The scale settings and
// hot-key windows' own files are missing: those windows read only the files
// imported.
constexpr std::array kStoredFiles{
    StoredFile{"CAS_NAME_Весы №1.ini", Reader::Start},
    StoredFile{"FormINI/F_ProgParam.INI", Reader::Start},
    StoredFile{"FormINI/Vendrok.INI", Reader::Start},
    StoredFile{"FormINI/F_ChnGoods.INI", Reader::GoodsEditor},
    StoredFile{"FormINI/F_ChnMessage.INI", Reader::MessageEditor},
    StoredFile{"FormINI/F_ReadGoods.INI", Reader::ReadGoods},
    StoredFile{"FormINI/F_ReadMessages.INI", Reader::ReadMessages},
    StoredFile{"FormINI/F_DeleteGoods.INI", Reader::DeleteGoods},
    StoredFile{"CAS_Goods/Prm_Товары .dat", Reader::Start},
    StoredFile{"CAS_Goods/DBG_Товары .dat", Reader::Start},
    StoredFile{"CAS_Goods/PF9_Товары .dat", Reader::Start},
    StoredFile{"CAS_Messages/Prm_Сообщения .dat", Reader::Start},
    StoredFile{"CAS_Messages/DBG_Сообщения .dat", Reader::Start},
    StoredFile{"CAS_Messages/PF9_Сообщения .dat", Reader::Start},
};
constexpr std::size_t kImportSettings = kStoredFiles.size();
constexpr std::size_t kImportHotKeys = kStoredFiles.size() + 1;
constexpr std::size_t kChoices = kStoredFiles.size() + 2;

// Each stored file as one session left it.
std::array<std::string, kStoredFiles.size()> sessionFiles;

// A few goods and messages, so that both table windows show.
void fillSets(scale::ScaleContext& ctx)
{
    for (std::int32_t plu = 1; plu <= 3; ++plu) {
        scale::GoodsRecord r;
        r.PLU = plu;
        r.Code = plu * 10;
        r.Name = "Товар " + std::to_string(plu);
        r.NameLine1 = r.Name.str();
        r.Price = plu * 150;
        r.TypeGoods = 1;
        ctx.Records.goodsToChange().append(r);
        scale::MessageRecord m;
        m.Number = plu;
        m.S[0] = "Сообщение " + std::to_string(plu);
        ctx.Records.messagesToChange().append(m);
    }
}

// The whole program on the folder, started as at a user's start, with its
// timers held so that no job, server or idle close ever runs, and with both
// table windows shown on a few records.
std::unique_ptr<app::Program> startProgram(const std::filesystem::path& home)
{
    auto program = fuzz::heldProgram(home, *programClock);
    program->start();
    fillSets(program->context());
    // The table windows are modal: each is closed, as the user closes it,
    // once its loop runs; closing writes its files again.
    auto& tables = *program->tables();
    QTimer::singleShot(0, &tables.F_SearchGoods(), [&tables] { tables.F_SearchGoods().close(); });
    tables.lists().ShowGoodsTable(false);
    QTimer::singleShot(0, &tables.F_SearchMessages(), [&tables] { tables.F_SearchMessages().close(); });
    tables.lists().ShowMessagesTable(false);
    QApplication::processEvents();
    return program;
}

QWidget& windowOf(app::Program& program, Reader reader)
{
    switch (reader) {
    case Reader::GoodsEditor:
        return program.F_ChnGoods();
    case Reader::MessageEditor:
        return program.F_ChnMessage();
    case Reader::ReadGoods:
        return program.F_ReadGoods();
    case Reader::ReadMessages:
        return program.F_ReadMessages();
    case Reader::DeleteGoods:
    case Reader::Start:
        break;
    }
    return program.F_DeleteGoods();
}

// Shows the window that reads the file at its first showing, and closes it.
// The editors ask the scale for their record unless the program works in
// memory only, so it does.
void showReader(app::Program& program, Reader reader)
{
    if (reader == Reader::Start)
        return;
    program.Form1().setWriteMode(true);
    QWidget& window = windowOf(program, reader);
    window.show();
    QApplication::processEvents();
    window.close();
    QApplication::processEvents();
}

// Closes the main window as the user does.
void endSession(app::Program& program)
{
    program.Form1().close();
    QApplication::processEvents();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(appArgc, appArgv);
    programClock = new platform::ManualClock(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0}));
    app::ProgramDialog::setDefaultAnswer(app::ScopedDialogAnswers::kEscape);
    // One session on an empty folder that shows every window reading a
    // stored file, ended as the user ends it, leaves every such file.
    test::TempDir home;
    {
        auto session = startProgram(home.path());
        for (const auto& file : kStoredFiles)
            showReader(*session, file.reader);
        endSession(*session);
    }
    for (std::size_t i = 0; i < kStoredFiles.size(); ++i) {
        const auto contents = platform::readFile((home.path() / kStoredFiles[i].path).string());
        if (!contents)
            std::abort(); // the target would no longer reach this file
        sessionFiles[i] = *contents;
    }
    // Seeds for the corpus: each stored file as an input that picks it.
    if (const char* dump = std::getenv("VENDROK_FUZZ_DUMP_SEEDS")) {
        for (std::size_t i = 0; i < kStoredFiles.size(); ++i) {
            std::string seed(1, static_cast<char>(i));
            seed += sessionFiles[i];
            const std::filesystem::path name = std::filesystem::path(kStoredFiles[i].path).filename();
            platform::writeFileAtomically((std::filesystem::path(dump) / name).string(), seed);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t choice = data[0] % kChoices;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    test::TempDir home;
    for (std::size_t i = 0; i < kStoredFiles.size(); ++i) {
        const std::filesystem::path path = home.path() / kStoredFiles[i].path;
        std::filesystem::create_directories(path.parent_path());
        fuzz::putScratchFile(path, i == choice ? bytes : sessionFiles[i]);
    }
    app::ProgramDialog::clearNextAnswers();
    app::ProgramDialog::setDefaultAnswer(app::ScopedDialogAnswers::kEscape);
    auto program = startProgram(home.path());
    if (choice < kStoredFiles.size()) {
        showReader(*program, kStoredFiles[choice].reader);
    } else {
        const std::filesystem::path imported = home.path() / "imported.ini";
        fuzz::putScratchFile(imported, bytes);
        app::SettingsFileTransfer::setNextFile(QString::fromStdString(imported.string()));
        if (choice == kImportSettings)
            program->F_Setting().fileTransfer().importFromFile();
        else if (choice == kImportHotKeys)
            program->F_KeysPLU().fileTransfer().importFromFile();
    }
    endSession(*program);
    program.reset();
    return 0;
}
