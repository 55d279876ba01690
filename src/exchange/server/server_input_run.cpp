/*
 * Carries one input file from its first look to its deletion, and tells the caller whether to go
 * on, leave the folder or end the check. run() sorts out what cannot be processed, process()
 * loads, merges, saves and transfers, and finish() backs up and deletes. The bytes read once in
 * run() serve the merge, the backup and the comparison before deletion. Problems gather in error_,
 * which feeds the error box and can keep the file. Two scope objects set the folder and connection
 * state and undo it on each return, the connection first.
 */
#include "exchange/server/server_input_run.h"

#include "exchange/data_loader/data_file_loader.h"
#include "exchange/data_writers/tables_file_writer.h"
#include "exchange/server/mes_box.h"
#include "exchange/server/server_input_file.h"
#include "exchange/server/server_scan.h"
#include "exchange/server/server_texts.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/date_format.h"
#include "platform/file_routines.h"
#include "platform/text_utils.h"
#include "platform/unix_time.h"
#include "scale/commands/command_skeleton.h"
#include "scale/context/busy_state.h"
#include "scale/context/connection_settings.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/context/scale_list.h"
#include "scale/context/set_status.h"
#include "scale/context/status_presentation.h"
#include "scale/link/connection_description.h"
#include "scale/link/system_error_text.h"
#include "scale/log/log_level.h"

namespace vendrok::exchange {
namespace {

using scale::LogCommand;
using scale::LogError;
using scale::LogNote;
using scale::LogPlain;
using scale::LogSuccess;

// While a file of a scale folder is processed, every log line also goes to
// the server's text logs; afterwards the folder gets a copy of the operation
// log.
class ScaleFolderScope {
public:
    // The folder must end in a slash, as folderOf() leaves it, because file names are appended
    // directly: /scales/7/ gives /scales/7/CAS_Log.html.
    ScaleFolderScope(scale::ScaleContext& ctx, std::string folder) : ctx_(ctx)
    {
        ctx_.ScaleFolder = std::move(folder);
    }
    ~ScaleFolderScope()
    {
        // Flushed before the log is read back, so that the copy takes in the lines logged last.
        ctx_.Log.flush();
        if (const auto bytes = platform::readFile(ctx_.Log.LogFilePath().string()))
            platform::writeFileAtomically(ctx_.ScaleFolder + "CAS_Log.html", *bytes);
        // Cleared last, since the path of the copy is built from it.
        ctx_.ScaleFolder.clear();
    }
    ScaleFolderScope(const ScaleFolderScope&) = delete;
    ScaleFolderScope& operator=(const ScaleFolderScope&) = delete;

private:
    scale::ScaleContext& ctx_;
};

// The connection parameters a scale folder's files bring are for that
// folder only: the next folder without any goes to the scale selected in the
// program, not to this one's.
class LinkParamsScope {
public:
    // Keeps copies of the selection, parameters and status line, so it must be made before the
    // first load, which may replace them.
    explicit LinkParamsScope(scale::ScaleContext& ctx)
        : ctx_(ctx), selected_(ctx.scales.selectedScaleIndex()), params_(ctx.connectionSettings.connection()),
          line_(ctx.status.connectionLine())
    {
    }
    ~LinkParamsScope()
    {
        // When no file brought parameters there is nothing to undo, and the link is left as it is.
        if (!changed)
            return;
        // The saved selection is an index, so the list is loaded before it is applied. The saved
        // parameters are set after the selection and so have the last word, and the link is closed
        // so that it does not go on serving this folder's scale.
        ctx_.scales.LoadScaleList();
        ctx_.scales.selectScale(selected_);
        ctx_.connectionSettings.setConnection(params_);
        ctx_.Link.CloseLink();
        ctx_.status.setConnectionLine(line_);
    }
    LinkParamsScope(const LinkParamsScope&) = delete;
    LinkParamsScope& operator=(const LinkParamsScope&) = delete;

    // What the connection window held when the file's run began.
    const scale::ConnectionParams& params() const { return params_; }
    // Set by process() after each load. Without it the destructor restores nothing.
    bool changed = false;

private:
    scale::ScaleContext& ctx_;
    const int selected_;
    const scale::ConnectionParams params_;
    const std::string line_;
};

} // namespace

// quotedPath_ is made from the member path_, not from the parameter, which has been moved from by
// then. This relies on path_ being declared before quotedPath_ in the class.
InputFileRun::InputFileRun(scale::ScaleContext& ctx, MesBox& errorBox, std::string path)
    : ctx_(ctx), errorBox_(errorBox), path_(std::move(path)), quotedPath_(quotedName(path_))
{
}

void InputFileRun::log(int level, const std::string& text)
{
    ctx_.Log.LogLine(level, text);
}

// Cases that return before ScaleFolderScope is made leave no log copy in the scale folder. Those
// after it do, including a file that only has to wait.
FileOutcome InputFileRun::run()
{
    scale::BusyGuard busy(ctx_);
    // A wide mask can match the scale's own database. Taken as input it would be merged into
    // itself and then deleted by finish(), so it is refused whatever the case of its letters.
    if (platform::equalsIgnoreCase(fileNameOf(path_), kDatabaseName)) {
        log(LogError, " Ошибка! Сервера Весов: Найденный, загружаемый файл  " + quotedPath_ +
                          " точно такой же как и файл БД весов, файл будет пропущен.");
        return FileOutcome::Next;
    }

    InputFile input;
    int error = 0;
    // takeInputFile() compares this with file times, which count seconds since 1970, so the
    // clock's local time is converted first.
    const std::int64_t now = platform::unixFromLocalDateTime(ctx_.clock.now());
    const InputFileState state = takeInputFile(path_, now, input, error);
    switch (state) {
    case InputFileState::Gone:
        return FileOutcome::Next;
    case InputFileState::Link:
        log(LogError, std::string(kServerPrefix) + "Файл " + quotedPath_ +
                          " - символическая ссылка, ссылки не обрабатываются, файл пропущен.");
        return FileOutcome::Next;
    case InputFileState::NotAFile:
        log(LogError, std::string(kServerPrefix) + quotedPath_ + " не является файлом, пропущен.");
        return FileOutcome::Next;
    // These three go on below, because their messages belong in the scale folder's logs and
    // ScaleFolderScope has to exist first.
    case InputFileState::BeingWritten:
    case InputFileState::Unreadable:
    case InputFileState::Taken:
        break;
    }

    ScaleFolderScope folder(ctx_, folderOf(path_));
    database_ = ctx_.ScaleFolder + std::string(kDatabaseName);
    // Waiting is normal and not an error: only a note is logged, and no error box is shown.
    if (state == InputFileState::BeingWritten) {
        log(LogNote, std::string(kServerPrefix) + "Файл " + quotedPath_ +
                         " еще записывается, он будет обработан при следующей проверке.");
        return FileOutcome::Kept;
    }
    if (state == InputFileState::Unreadable) {
        fileError("Ошибка чтения файла " + quotedPath_ + ": " + scale::SystemErrorText(error));
        return FileOutcome::Kept;
    }
    return process(input);
}

// Each load hands its connection to the next step: the window's parameters go into the database
// load, its result into the input load, and that result into the saves and the transfer.
FileOutcome InputFileRun::process(const InputFile& input)
{
    LinkParamsScope linkParams(ctx_);
    // Emptied before the load, so that the run does not start with rows an earlier file left
    // there.
    ctx_.Records.goodsToChange().clear();
    ctx_.Records.messagesToChange().clear();
    ctx_.Records.settleGoods();
    ctx_.Records.settleMessages();

    log(LogSuccess, std::string(kServerPrefix) + "Загружаем БД весов " + quotedName(database_));
    const LoadResult database =
        LoadDataFile(ctx_, linkParams.params(), database_, kServerDatabaseLoad, nullptr);
    linkParams.changed = database.linkParams.present;
    // A missing or empty database is accepted, so a new scale folder can start from nothing. A
    // single refused line is enough to stop: with 500 lines and 1 refused, the save further down
    // would replace the file without that line.
    const bool databaseWhole = database.status == LoadStatus::Missing ||
                               database.status == LoadStatus::Empty ||
                               (database.status == LoadStatus::Loaded && database.rejectedLines == 0);
    if (!databaseWhole) {
        logDatabaseRefusal(database);
        fileError("Ошибка! БД весов " + quotedName(database_) + " прочитана с ошибками, файл " + quotedPath_ +
                  " не обработан.");
        return FileOutcome::Kept;
    }

    log(LogPlain, "");
    log(LogSuccess, std::string(kServerPrefix) + "Загружаем файл данных для выгрузки в весы " + quotedPath_);
    // Loads the bytes already in memory and does not read the path again, so what is merged is
    // exactly what finish() backs up and compares before deleting.
    const LoadResult loaded =
        LoadDataFileContents(ctx_, database.connection, path_, input.bytes, kServerInputLoad, &merge_);
    // Parameters from either file count; an input file without any must not cancel those of the
    // database.
    linkParams.changed = linkParams.changed || loaded.linkParams.present;
    // Returns ahead of the first save, so what was merged before the stop does not reach the
    // database on disk.
    if (loaded.status == LoadStatus::Stopped || loaded.status == LoadStatus::Unreadable) {
        fileError("Ошибка! Загрузка файла " + quotedPath_ +
                  " прервана из-за ошибки в нем, изменения не сохранены, файл не удален.");
        return FileOutcome::Kept;
    }

    // Advertising lines live in no database: the file is what brings them
    // again. A model without the command would refuse them at every check.
    if (!loaded.adLinesFailure.empty() && loaded.adLinesFailure != scale::command_text::kNotImplemented)
        error_.record(loaded.adLinesFailure);
    // Saved before anything is sent, so the merged lines are on disk if the transfer breaks off.
    if (!saveDatabase(loaded.connection))
        return FileOutcome::EndCheck;
    logLinkParams(linkParams.changed, loaded.connection);
    if (transferMarkedRecords(ctx_, loaded.connection, path_, error_) == TransferEnd::Stopped)
        return FileOutcome::EndCheck;
    // This save also runs when the transfer recorded an error, since error_ is looked at only
    // afterwards.
    if (!saveDatabase(loaded.connection))
        return FileOutcome::EndCheck;

    // Errors of the advertising lines and the transfer share this one box, shown once the database
    // is saved.
    if (error_.set)
        ServerErrorBox();
    // With the option on, an error keeps the file for another try at a later check. With it off,
    // the file goes on to backup and deletion in spite of the error.
    if (error_.set && ctx_.optionsSource.options().CB_NotDelFileOnError) {
        log(LogError,
            std::string(kServerPrefix) + " загрузочный файл не удален, см. " + std::string(kSeeOptions));
        return FileOutcome::Kept;
    }
    return finish(input);
}

void InputFileRun::logLinkParams(bool fromFiles, const scale::ConnectionParams& connection)
{
    const std::string description = scale::GetDescCas(connection);
    if (fromFiles)
        log(LogCommand,
            std::string(kServerPrefix) + "выгрузка в весы с параметрами связи из файлов: " + description);
    else
        log(LogCommand, std::string(kServerPrefix) + "в файлах нет параметров связи, выгрузка в весы " +
                            quotedName(ctx_.scales.selectedScaleName()) +
                            ", выбранные в программе: " + description);
}

// On false the operator has already been told, so the caller only has to end the check.
bool InputFileRun::saveDatabase(const scale::ConnectionParams& connection)
{
    log(LogPlain, "");
    log(LogSuccess, std::string(kServerPrefix) + "Сохраняем изменения в БД весов " + quotedName(database_));
    if (WriteTablesFile(ctx_, connection, database_))
        return true;
    // The check ends here, and would at every check while the database
    // cannot be written: the operator is told as of a transfer error.
    fileError("Обработка файла " + quotedPath_ + " прервана.");
    return false;
}

// The operator mends the database by hand: the log names the line to mend
// and why the loader refused it.
void InputFileRun::logDatabaseRefusal(const LoadResult& database)
{
    // Zero means that no particular line was refused, for instance when the file could not be
    // read; the message the caller logs next has to do.
    if (database.firstRefusedLine == 0)
        return;
    std::string text = std::string(kServerPrefix) + "БД весов " + quotedName(database_) + ", строка № " +
                       std::to_string(database.firstRefusedLine) + ": " + database.firstRefusal;
    // The total is added only when it says more than the line named: 1 refused line adds nothing,
    // 3 add the count.
    if (database.rejectedLines > 1)
        text += " (всего строк с ошибками: " + std::to_string(database.rejectedLines) + ")";
    log(LogError, text);
}

// Recorded before the box is shown, because the box takes its text from error_.
void InputFileRun::fileError(const std::string& text)
{
    error_.record(text);
    log(LogError, std::string(kServerPrefix) + text);
    ServerErrorBox();
}

// The option silences only the box; fileError() has logged its message either way.
void InputFileRun::ServerErrorBox()
{
    if (!ctx_.optionsSource.options().CB_MessageOnError)
        return;
    errorBox_.ShowMesBox(" Ошибка работы с весами!",
                         "Сервер Весов:\r" + ctx_.status.connectionLine() + "\r" + error_.text);
}

// Runs only after the last save of the database. The backup comes before the deletion, and if it
// fails the file is kept, so its content is not left without a copy.
FileOutcome InputFileRun::finish(const InputFile& input)
{
    if (ctx_.optionsSource.options().CB_Backup) {
        const std::string backups = ctx_.ScaleFolder + std::string(kBackupFolder);
        platform::EnsureDirectory(backups);
        // The time goes down to the minute only, so the same file name handled twice within a
        // minute gives the same backup name; writeBackupCopy() then adds _2 to the second.
        const std::string name =
            platform::formatDateTime("ddmmyyyy_hhnn_", ctx_.clock.now()) + platform::NameWithoutExt(path_);
        int error = 0;
        if (!writeBackupCopy(backups, name, input.bytes, error)) {
            fileError("Ошибка! Не удалось сделать запасную копию файла " + quotedPath_ + " в " +
                      quotedName(backups) + ": " + scale::SystemErrorText(error) + "; файл не удален.");
            return FileOutcome::Kept;
        }
    }
    // Deleted only as it was read: a file that changed meanwhile holds lines
    // the database has not seen.
    int error = 0;
    switch (removeTakenFile(input, error)) {
    case TakenFileRemoval::Removed:
        break;
    // Not an error: the lines taken are saved already, and the newer content gets a run of its
    // own.
    case TakenFileRemoval::Changed:
        log(LogNote, std::string(kServerPrefix) + "Файл " + quotedPath_ +
                         " изменился во время обработки, он будет обработан еще раз при следующей проверке.");
        return FileOutcome::Kept;
    // The database already holds the file's lines, so nothing is left to wait for and the folder's
    // later files may follow.
    case TakenFileRemoval::Gone:
        log(LogNote, std::string(kServerPrefix) + "Файл " + quotedPath_ +
                         " удален другой программой во время обработки.");
        return FileOutcome::Next;
    case TakenFileRemoval::Failed:
        fileError("Ошибка! Не удалось удалить файл " + quotedPath_ + ": " + scale::SystemErrorText(error));
        return FileOutcome::Kept;
    }
    log(LogPlain, "");
    log(LogSuccess, std::string(kServerPrefix) + "Файл данных " + quotedPath_ + " удален.");
    return FileOutcome::Next;
}

} // namespace vendrok::exchange
