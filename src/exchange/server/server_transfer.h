#pragma once

#include <cstdint>
#include <string>

namespace vendrok::scale {
struct ConnectionParams;
struct ScaleContext;
} // namespace vendrok::scale

namespace vendrok::exchange {

// The error of one input file's processing: set by the first failure, its
// text the last failure's message.
struct ServerFileError {
    bool set = false;
    std::string text;

    void record(std::string_view message)
    {
        set = true;
        text = std::string(message);
    }
};

enum class TransferEnd : std::uint8_t {
    Done,    // every marked record was tried, or a failure ended a loop
    Stopped, // the operator's stop request ended it: the check ends too
};

// Sends the database's marks to the scale: for each goods record in order,
// its deletion when it is marked for one, else its write; then the same for
// the messages (on a scale without a message delete, a message is erased by
// writing it empty). A deleted record leaves its set (exactly that record), a
// written one loses its upload mark; a failed one keeps its marks for a later
// run. A link that does not open ends a loop, as does any failure while the
// option CB_BreakOnError is on; the messages are tried even when the goods
// loop ended so. Failures go into error. The records go to the scale whatever the
// operator's write mode. connection: the parameters the run's files left in
// force; inputPath names the input file in the log.
TransferEnd transferMarkedRecords(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                                  const std::string& inputPath, ServerFileError& error);

} // namespace vendrok::exchange
