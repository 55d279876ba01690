#pragma once

#include "exchange/data_loader/data_file_loader.h"
#include "exchange/server/server_transfer.h"
#include "exchange/server_merge/server_merge.h"

#include <string>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

class MesBox;
struct InputFile;

// How the processing of one input file lets the check go on.
enum class FileOutcome : std::uint8_t {
    Next,     // done, or nothing to do: on with the next input file
    Kept,     // the file stays for a later check: its folder's later files wait
    EndCheck, // the database could not be saved, or the operator stopped
};

// The processing of one input file by the scale server: the scale folder's
// database is loaded, the file merged into it, the database saved, what the
// merge marked sent to the scale, the database saved again, and the file
// backed up and deleted.
//
// Nothing is lost whenever the program may die: the database is replaced
// atomically, and the file is deleted only after the database holding its
// lines and its backup copy are on the disk. A file that may still be being
// written waits; one that changed while it was processed stays for the next
// check; one that could not be read whole, whose load stopped on an error,
// or whose scale's database could not be read whole is an error (kept,
// logged, error box) and changes nothing.
class InputFileRun {
public:
    InputFileRun(scale::ScaleContext& ctx, MesBox& errorBox, std::string path);
    FileOutcome run();

private:
    FileOutcome process(const InputFile& input);
    void logLinkParams(bool fromFiles, const scale::ConnectionParams& connection);
    bool saveDatabase(const scale::ConnectionParams& connection);
    void logDatabaseRefusal(const LoadResult& database);
    void fileError(const std::string& text);
    void ServerErrorBox();
    FileOutcome finish(const InputFile& input);
    void log(int level, const std::string& text);

    scale::ScaleContext& ctx_;
    MesBox& errorBox_;
    const std::string path_;
    const std::string quotedPath_;
    std::string database_;
    ServerFileError error_;
    ServerMerge merge_;
    bool linkParamsFromFiles_ = false;
};

} // namespace vendrok::exchange
