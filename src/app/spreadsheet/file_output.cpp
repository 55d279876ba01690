/*
 * Writes a file so that its final name shows either the old content or the complete new one. The
 * caller's function fills a temporary file in the target's folder, which is then flushed to disk
 * and renamed over the target. Steps inside that sequence throw just the bare reason;
 * writeFileReplacing removes the temporary file and adds the target path to the message once.
 */
#include "app/spreadsheet/file_output.h"

#include "app/spreadsheet/spreadsheet_errors.h"
#include "scale/link/system_error_text.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace vendrok::app {

namespace {

// The file stays in the target's folder because rename cannot cross file systems. The process id
// and the counter keep concurrent writes apart: report.xlsx may become .report.xlsx.tmp4321_0.
std::string temporaryPathFor(const std::filesystem::path& target)
{
    static std::atomic<unsigned> counter{0};
    // Hidden, so a person looking into the folder does not take it for the
    // file while it is being written.
    return (target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) +
                                    "_" + std::to_string(counter.fetch_add(1))))
        .string();
}

void syncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ESpreadsheetWrite(systemReason(errno));
    const bool ok = ::fsync(fd) == 0;
    // Saved first, since close may change errno.
    const int error = errno;
    ::close(fd);
    if (!ok)
        throw ESpreadsheetWrite(systemReason(error));
}

} // namespace

std::string systemReason(int error)
{
    return error != 0 ? scale::SystemErrorText(error) : "ошибка записи";
}

std::string writeFailureText(const std::string& path, const std::string& reason)
{
    return "Не удалось записать файл " + path + ": " + reason;
}

void writeFileReplacing(const std::string& target,
                        const std::function<void(const std::string& temporary)>& write)
{
    const std::filesystem::path path(target);
    std::error_code ec;
    // These checks stand outside the try block, so their messages, which already name the target,
    // are not wrapped a second time.
    if (path.filename().empty())
        throw ESpreadsheetWrite(writeFailureText(target, "не задано имя файла"));
    const auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    if (!std::filesystem::is_directory(folder, ec))
        throw ESpreadsheetWrite(writeFailureText(target, "папка " + folder.string() + " не найдена"));
    if (std::filesystem::is_directory(path, ec))
        throw ESpreadsheetWrite(writeFailureText(target, "под этим именем уже есть папка"));
    const std::string temporary = temporaryPathFor(path);
    try {
        write(temporary);
        // Flushed before the rename, so that a crash cannot leave the final name on content that
        // never reached the disk.
        syncFile(temporary);
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            throw ESpreadsheetWrite(systemReason(errno));
    } catch (const std::exception& error) {
        ::unlink(temporary.c_str());
        throw ESpreadsheetWrite(writeFailureText(target, error.what()));
    }
}

void writeBytesReplacing(const std::string& target, std::string_view bytes)
{
    writeFileReplacing(target, [&](const std::string& temporary) {
        // O_EXCL makes the open fail if the name already exists, instead of writing into that
        // file.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            throw ESpreadsheetWrite(systemReason(errno));
        std::string_view rest = bytes;
        while (!rest.empty()) {
            // write may take fewer bytes than offered, so the loop goes on with the remainder; an
            // interrupted call is simply repeated.
            const ssize_t written = ::write(fd, rest.data(), rest.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                const int error = errno;
                ::close(fd);
                throw ESpreadsheetWrite(systemReason(error));
            }
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        // Some file systems report a failed write only on close, so its result counts too.
        if (::close(fd) != 0)
            throw ESpreadsheetWrite(systemReason(errno));
    });
}

} // namespace vendrok::app
