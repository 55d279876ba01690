// Scale names taken from the file names of the scales' settings files
// (CAS_NAME_<name>.ini), with whatever those files hold. The input's lines
// lay out a program folder and a job folder, then work the scale list the
// way an operator and a command-line job do:
//   p<name>   a file of the program folder; the "=" lines after it are its lines
//   j<name>   a file of the job folder, likewise
//   d<name>   a folder in the program folder
//   S<n>      select the n-th entry (counted round the list)
//   D         delete the selected entry, answering yes
//   R<name>   rename the selected scale in the connection window, answering yes
//   N<name>   a new scale of that name
//   J         the job's copy of its folder's scale files, and the list rebuilt
// The whole program starts on the folder. After every step: each entry has
// its own settings file, which selecting it reads; no entry is doubled; no
// settings file the program can name is left out; the connection window holds
// values within its fields' bounds, whatever a file held. A rename, a new
// scale and a deletion change the folder as the list then shows it, or, when
// the name is refused, nothing. The job's copy brings every scale file of its
// folder over with its bytes.
#include "app/connection/scale_names.h"
#include "app/connection/tf_param.h"
#include "app/dialog/program_dialog.h"
#include "app/main_window/tform1.h"
#include "app/program/program.h"
#include "controls/form_storage/form_storage.h"
#include "exchange/command_line/job_scale_files.h"
#include "harness/held_program.h"
#include "harness/scratch_file.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/file_mask.h"
#include "platform/text_utils.h"
#include "scale/context/scale_context.h"
#include "scale/records/record_text.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vendrok;
namespace fs = std::filesystem;

// Every dialog of the program is answered with Escape unless a yes is queued.
void escapeEveryDialog()
{
    app::ProgramDialog::clearNextAnswers();
    app::ProgramDialog::setDefaultAnswer(app::ScopedDialogAnswers::kEscape);
}

int appArgc = 1;
char appName[] = "fuzz_scale_names";
char* appArgv[] = {appName, nullptr};
platform::ManualClock* programClock = nullptr;

constexpr std::size_t kMaxSteps = 16;
constexpr std::string_view kPrefix = "CAS_NAME_";

struct Layout {
    std::map<std::string, std::string> programFiles;
    std::map<std::string, std::string> jobFiles;
    std::set<std::string> programFolders;
    std::vector<std::string> steps;
};

// A file name holds neither a slash nor a zero byte; "." and ".." are no names.
bool usableFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos && name.size() < 200;
}

Layout readLayout(std::string_view bytes)
{
    Layout layout;
    std::string* contents = nullptr;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        const std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (line.empty())
            continue;
        const std::string rest(line.substr(1));
        switch (line[0]) {
        case 'p':
        case 'j':
            contents = nullptr;
            if (usableFileName(rest) && !layout.programFolders.count(rest))
                contents = &(line[0] == 'p' ? layout.programFiles : layout.jobFiles)[rest];
            break;
        case 'd':
            contents = nullptr;
            if (usableFileName(rest) && !layout.programFiles.count(rest))
                layout.programFolders.insert(rest);
            break;
        case '=':
            if (contents)
                contents->append(rest).append("\r\n");
            break;
        default:
            contents = nullptr;
            if (layout.steps.size() < kMaxSteps)
                layout.steps.emplace_back(line);
            break;
        }
    }
    return layout;
}

// The whole program on the folder, its timers held so that no job, server or
// idle close ever runs.
std::unique_ptr<app::Program> startProgram(const fs::path& home)
{
    auto program = fuzz::heldProgram(home, *programClock);
    program->start();
    QApplication::processEvents();
    return program;
}

std::vector<std::string> folderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    return names;
}

bool regularFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The name the program gives a file of the folder: the file name without the
// prefix (in any letter case) and the extension; none when the program could
// not name the file back (its bytes are no UTF-8 text, or blanks stand at an
// end of the name).
std::optional<QString> nameOfFile(const std::string& file)
{
    if (file.size() < kPrefix.size() + 4 || platform::upperCase(file.substr(0, kPrefix.size())) != kPrefix ||
        platform::upperCase(file.substr(file.size() - 4)) != ".INI")
        return std::nullopt;
    const std::string name = file.substr(kPrefix.size(), file.size() - kPrefix.size() - 4);
    const QString text = fromUtf8(name);
    if (text.toStdString() != name || text.trimmed() != text || platform::trim(name) != name)
        return std::nullopt;
    return text;
}

class ScaleNamesRun {
public:
    ScaleNamesRun(app::Program& program, fs::path home, fs::path jobFolder)
        : program_(program), home_(std::move(home)), jobFolder_(std::move(jobFolder))
    {
    }

    void step(const std::string& step)
    {
        const std::string rest = step.substr(1);
        switch (step[0]) {
        case 'S':
            select(std::atoi(rest.substr(0, 4).c_str()));
            break;
        case 'D':
            deleteSelected();
            break;
        case 'R':
            rename(rest);
            break;
        case 'N':
            newScale(rest);
            break;
        case 'J':
            jobCopy();
            break;
        default:
            break;
        }
        checkList();
    }

    // Each entry has its settings file, its own, which selecting it reads;
    // every file the program can name is listed, once.
    void checkList()
    {
        const QStringList shown = entries();
        std::set<QString> unique(shown.begin(), shown.end());
        if (unique.size() != static_cast<std::size_t>(shown.size()))
            std::abort(); // an entry twice
        const std::vector<std::string> files = folderNames(home_);
        std::set<std::string> filesTaken;
        for (const QString& entry : shown) {
            const std::string file = settingsFileOf(entry, files);
            if (file.empty() || !filesTaken.insert(file).second)
                std::abort(); // no settings file of its own
        }
        for (const std::string& file : files) {
            const auto name = nameOfFile(file);
            if (name && regularFile(home_ / file) && !unique.count(*name))
                std::abort(); // a scale the list lost
        }
    }

    // Selecting each entry in turn points the connection window at its file
    // and leaves sane values there, whatever the file held.
    void checkEverySelection()
    {
        const int count = combo().count();
        for (int i = 0; i < count && i < 8; ++i)
            select(i);
    }

private:
    QComboBox& combo() const { return *program_.Form1().ComboBox1(); }

    QStringList entries() const
    {
        QStringList names;
        for (int i = 0; i < combo().count(); ++i)
            names << combo().itemText(i);
        return names;
    }

    // The file the entry's settings come from: the one of exactly its name,
    // else the least with its name in the same letter case (the prefix or
    // the extension in another), else the least whose name differs only in
    // letter case. Empty when none.
    std::string settingsFileOf(const QString& entry, const std::vector<std::string>& files) const
    {
        const std::string wanted = app::scaleFileName(entry).toStdString();
        const std::string name = entry.toStdString();
        std::string sameName;
        std::string found;
        for (const std::string& file : files) {
            if (!regularFile(home_ / file) || !platform::equalsIgnoreCase(file, wanted))
                continue;
            if (file == wanted)
                return file;
            // The least of several, so that the choice does not follow the
            // order the folder lists its files in.
            if (file.size() == wanted.size() && file.substr(kPrefix.size(), name.size()) == name &&
                (sameName.empty() || file < sameName))
                sameName = file;
            if (found.empty() || file < found)
                found = file;
        }
        return sameName.empty() ? found : sameName;
    }

    std::string storageFile() const
    {
        return fs::path(program_.F_Param().FormStorage1().GetIniFileName().toStdString()).filename().string();
    }

    void checkSaneConnection() const
    {
        using P = scale::ConnectionParams;
        const P p = program_.F_Param().params();
        const auto within = [](std::int32_t v, scale::SpinBounds b) { return b.min <= v && v <= b.max; };
        if (!within(p.CAS_Port, P::kPortBounds) || !within(p.CAS_Number, P::kNumberBounds) ||
            !within(p.CAS_TimeOut, P::kTimeOutBounds) || !within(p.CAS_Rep, P::kRepBounds) ||
            !within(p.CAS_Department, P::kDepartmentBounds) ||
            !within(p.CAS_SprNumChar, P::kSprNumCharBounds) ||
            !within(p.CAS_COM_Speed, P::kBaudIndexBounds) ||
            p.CAS_IP_or_COM.size() > 4 * static_cast<std::size_t>(app::TF_Param::kAddressMaxLength) ||
            !p.Model)
            std::abort();
        if (program_.Form1().label(2)->text() != program_.F_Param().GetDescCas())
            std::abort();
    }

    void select(int n)
    {
        const int count = combo().count();
        if (count == 0)
            std::abort(); // some scale is always there
        combo().setCurrentIndex(((n % count) + count) % count);
        program_.Form1().ComboBox1Change();
        const QString entry = combo().currentText();
        const std::string file = settingsFileOf(entry, folderNames(home_));
        if (file.empty() || storageFile() != file)
            std::abort(); // the selected scale's values come from another file
        checkSaneConnection();
    }

    void deleteSelected()
    {
        const QString entry = combo().currentText();
        const std::string file = settingsFileOf(entry, folderNames(home_));
        const int before = combo().count();
        app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kYes);
        program_.Form1().deleteSelectedScale();
        escapeEveryDialog();
        if (!file.empty() && regularFile(home_ / file) && !(before == 1 && entry == app::kFirstScaleName))
            std::abort(); // the entry's file outlived its deletion
        // Another file of the same name (its prefix or extension in another
        // letter case) keeps the entry, now with that file's values.
        const auto left = folderNames(home_);
        const bool sameNameLeft = std::any_of(left.begin(), left.end(), [&](const std::string& other) {
            return nameOfFile(other) == entry && regularFile(home_ / other);
        });
        if (before > 1 && combo().count() != before - (sameNameLeft ? 0 : 1))
            std::abort();
    }

    // The connection window's save with a new name in its name field.
    void rename(const std::string& typed)
    {
        app::TF_Param& window = program_.F_Param();
        auto* edit2 = window.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        if (!edit2)
            std::abort();
        const std::vector<std::string> filesBefore = folderNames(home_);
        window.show();
        QApplication::processEvents();
        edit2->setText(fromUtf8(typed));
        const QString shown = edit2->text();
        app::ProgramDialog::setNextAnswer(app::ScopedDialogAnswers::kYes);
        window.Button3Click();
        escapeEveryDialog();
        window.hide();
        QApplication::processEvents();
        expectSavedUnder(cleaned(shown), filesBefore);
    }

    void newScale(const std::string& typed)
    {
        const std::vector<std::string> filesBefore = folderNames(home_);
        const QString answer = fromUtf8(typed);
        auto* poll = new QTimer;
        poll->setInterval(0);
        QObject::connect(poll, &QTimer::timeout, [poll, answer] {
            auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!input || !input->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            input->setTextValue(answer);
            input->accept();
        });
        poll->start();
        const bool added = program_.Form1().Button3Click();
        if (added != (folderNames(home_) != filesBefore))
            std::abort(); // a new scale without its file, or a file without the scale
        // A field separator in a new name becomes a blank as well.
        expectSavedUnder(cleaned(answer.split(QString::fromStdString(program_.context().FieldSeparator))
                                     .join(QLatin1Char(' '))),
                         filesBefore);
    }

    // A name as it must be saved: control characters are blanks, blanks at
    // its ends go.
    static QString cleaned(QString typed)
    {
        for (QChar& c : typed) {
            if (c.unicode() < 32 || c.unicode() == 0xA0)
                c = QLatin1Char(' ');
        }
        return typed.trimmed();
    }

    // After a save under a name: a name that must be refused changed
    // nothing; otherwise the selected entry is the name, its file the one the
    // connection window writes.
    void expectSavedUnder(const QString& name, const std::vector<std::string>& filesBefore)
    {
        const std::vector<std::string> files = folderNames(home_);
        if (name.isEmpty() || app::hasForbiddenNameChar(name)) {
            if (files != filesBefore)
                std::abort(); // a refused name changed the folder
            return;
        }
        if (files == filesBefore)
            return; // an existing name, or the same name saved again
        const QString selected = combo().currentText();
        if (!platform::equalsIgnoreCase(selected.toStdString(), name.toStdString()))
            std::abort(); // the new name is not the one selected
        expectSelected(selected);
    }

    // After a save under the name: the selected entry is the name's, and its
    // file is the one the save wrote.
    void expectSelected(const QString& name)
    {
        const std::vector<std::string> files = folderNames(home_);
        const std::string file = settingsFileOf(name, files);
        if (file.empty() || settingsFileOf(combo().currentText(), files) != file || storageFile() != file)
            std::abort();
    }

    // Every scale file of the job's folder is in the program folder with its
    // bytes, and the list is rebuilt from it.
    void jobCopy()
    {
        exchange::copyJobScaleFiles(jobFolder_.string() + "/", home_);
        program_.Form1().LoadScaleList();
        program_.Form1().LoadScaleSettings();
        for (const std::string& file : folderNames(jobFolder_)) {
            if (!platform::upperCase(file).starts_with(kPrefix) || !platform::matchesMask(file, "*.ini") ||
                !regularFile(jobFolder_ / file))
                continue;
            if (platform::readFile((jobFolder_ / file).string()) !=
                platform::readFile((home_ / file).string()))
                std::abort();
        }
    }

    app::Program& program_;
    fs::path home_;
    fs::path jobFolder_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(appArgc, appArgv);
    programClock = new platform::ManualClock(platform::encodeDateTime({2024, 3, 5, 14, 5, 0, 0}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Layout layout = readLayout(std::string_view(reinterpret_cast<const char*>(data), size));
    // Each input has folders of its own: nothing of the last one is left.
    test::TempDir scratch;
    const fs::path home = scratch.path() / "program";
    const fs::path jobFolder = scratch.path() / "job";
    fs::create_directories(home / "FormINI");
    fs::create_directories(jobFolder);
    for (const auto& [name, bytes] : layout.programFiles)
        fuzz::putScratchFile(home / name, bytes);
    for (const auto& [name, bytes] : layout.jobFiles)
        fuzz::putScratchFile(jobFolder / name, bytes);
    for (const auto& name : layout.programFolders) {
        std::error_code ec;
        fs::create_directory(home / name, ec);
    }

    escapeEveryDialog();
    {
        auto program = startProgram(home);
        ScaleNamesRun run(*program, home, jobFolder);
        run.checkList();
        run.checkEverySelection();
        for (const std::string& step : layout.steps)
            run.step(step);
        program->Form1().close();
        QApplication::processEvents();
    }
    return 0;
}
