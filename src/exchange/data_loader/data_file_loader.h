#pragma once

#include "exchange/data_loader/link_params_from_file.h"
#include "exchange/data_loader/load_profile.h"
#include "scale/link/connection_params.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

class ServerLoadHandler;

enum class LoadStatus : std::uint8_t {
    Loaded,     // read to its end, or to a scale-server line that ends it
    Missing,    // no such file: nothing done, nothing logged
    Unreadable, // could not be opened or read: nothing of it was applied
    Empty,      // the file has no line
    Stopped,    // a line's error stopped the reading; what came before was applied
};

struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    // Lines reported and not loaded (bad fields, unknown record types, ...).
    std::size_t rejectedLines = 0;
    // The first of them: its number (from 1; 0 when none) and the reason.
    std::size_t firstRefusedLine = 0;
    std::string firstRefusal;
    // The file's connection parameters (present when it held any).
    LinkParamsFromFile linkParams;
    // The connection parameters in force after the load: those it began
    // with, changed as the file's lines changed them.
    scale::ConnectionParams connection;
    // The first error the load logged (empty when there was none).
    std::string firstError;
    // The refusal's text when the file's goods or messages were turned away
    // (asked whether they should replace those in memory, the operator said
    // no); empty when none were.
    std::string declined;
    // The failed write's text when the file's advertising lines did not
    // reach the scale; empty when they did or the file held none.
    std::string adLinesFailure;

    bool ok() const { return status == LoadStatus::Loaded; }
    // Memory holds the file's records, all or those before a line that
    // stopped the reading: the file was read, and none of its records were
    // turned away.
    bool recordsTaken() const
    {
        return (status == LoadStatus::Loaded || status == LoadStatus::Stopped) && declined.empty();
    }
};

// Says how many lines of a file were refused; the load's log ends with it,
// and a command-line job's caller reads it.
std::string notLoadedLinesText(std::size_t lines);

// Reads a delimited data file into the goods and message sets: follows the
// comment lines that change the separators, parses each data line by its
// record type, reports bad lines in the log, then applies what the file held
// (its connection parameters to the connection window, its advertising
// lines to the scale, its goods and messages to memory by replacing,
// appending or, with the scale server's handler, merging). The file is read
// line by line, never held whole. Separators the file chose do not outlast
// the load.
//
// server: the scale server's command lines and merge; without it, type-4 and
// type-5 lines are reported as unknown and a merge profile puts nothing into
// the sets.
//
// connection: the parameters in force when the load begins (a run of
// several loads carries them from one to the next); without it, the
// connection window's at the start.
LoadResult LoadDataFile(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                        const std::string& fileName, const LoadProfile& profile, ServerLoadHandler* server);
LoadResult LoadDataFile(scale::ScaleContext& ctx, const std::string& fileName, const LoadProfile& profile,
                        ServerLoadHandler* server = nullptr);

// The same for a file the caller has read already: its bytes are loaded as
// the file's contents (fileName names it in the log), so what is loaded is
// exactly what the caller holds, whatever happens to the file meanwhile.
LoadResult LoadDataFileContents(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                                const std::string& fileName, std::string_view contents,
                                const LoadProfile& profile, ServerLoadHandler* server);
LoadResult LoadDataFileContents(scale::ScaleContext& ctx, const std::string& fileName,
                                std::string_view contents, const LoadProfile& profile,
                                ServerLoadHandler* server = nullptr);

} // namespace vendrok::exchange
