#pragma once

#include "exchange/data_format/delimited_line.h"
#include "exchange/data_loader/link_params_from_file.h"
#include "exchange/data_loader/load_profile.h"
#include "exchange/data_loader/load_report_budget.h"
#include "exchange/data_loader/used_plu_set.h"
#include "exchange/data_writers/data_line_format.h"
#include "platform/date_time.h"
#include "scale/context/program_options.h"
#include "scale/link/connection_params.h"
#include "scale/records/goods_set.h"
#include "scale/records/message_set.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrok::scale {
struct ScaleContext;
}

namespace vendrok::exchange {

class ServerLoadHandler;

// The state of one load of a data file, shared by the loader, its line
// parsers and the scale server's command lines and merge: the current line
// and the field being taken from it, the file's own goods and messages,
// advertising lines and connection parameters, and in merge mode the PLUs in
// use.
class DataFileLoad {
public:
    DataFileLoad(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                 const LoadProfile& profile, ServerLoadHandler* server);

    scale::ScaleContext& ctx;
    const LoadProfile profile;
    ServerLoadHandler* const server;     // scale-server command lines and merge; may be none
    const scale::ProgramOptions options; // as they were when the load began

    // ---- The current line -------------------------------------------------
    std::string line;          // as read (UTF-8), untrimmed
    std::size_t lineIndex = 0; // 0-based
    std::size_t lineNumber() const { return lineIndex + 1; }
    DelimitedLine fields;         // the line cut at its separator
    std::size_t fieldIndex = 2;   // 1-based number of the next field to take
    std::string fieldDescription; // names the field being converted
    std::string fieldError;       // the last failed conversion's message

    // Cuts the current line at the separator.
    void cutLine(std::string_view separator) { fields.assign(line, separator); }

    // Each takes the field at fieldIndex and advances past it on success.
    // A failed conversion leaves fieldIndex at the failing field and its
    // message in fieldError.
    std::optional<std::int32_t> takeInt(std::string_view description);
    std::optional<std::int32_t> takeIntOrZero(std::string_view description);
    // The same without advancing.
    std::optional<std::int32_t> peekIntOrZero(std::string_view description);
    std::string_view takeText();
    platform::DateTime takeDateTime();
    std::uint8_t takeFlag();

    std::uint64_t fileBytes = 0; // the file's size

    // ---- What the file held -------------------------------------------------
    scale::T_CAS_Array_Goods goods;
    scale::T_CAS_Array_Mess messages;
    std::string adLine1; // the two advertising texts of the last type-11 line
    std::string adLine2;
    LinkParamsFromFile linkParams;
    // What each record of `goods` had its name lines wrapped from, in the
    // same order: connection lines take effect once the file is read, and a
    // model with other line widths wraps the names again. The texts share one
    // buffer: a string of its own for every name cost a load a tenth more.
    struct GoodsNameSource {
        std::size_t offset = 0;
        std::size_t size = 0;
        std::string marker;
    };
    std::vector<GoodsNameSource> goodsNames;
    std::string goodsNameTexts;
    GoodsNameSource keepGoodsName(std::string_view text, const std::string& marker)
    {
        GoodsNameSource source{goodsNameTexts.size(), text.size(), marker};
        goodsNameTexts.append(text);
        return source;
    }
    std::string_view goodsNameText(const GoodsNameSource& source) const
    {
        return std::string_view(goodsNameTexts).substr(source.offset, source.size);
    }
    UsedPluSet usedPlus; // merge mode: the database's PLUs and those the file took

    // How the program writes what this load takes (the options' separators,
    // not the file's): texts are taken as they will read back.
    DataLineStyle written;

    // The connection parameters in force: those the load began with, changed
    // as the file's lines change them in the connection window (the name
    // line width, the connection lines once applied).
    scale::ConnectionParams connection;

    // ---- Reporting ------------------------------------------------------------
    // Lines that were reported and not loaded.
    std::size_t rejectedLines = 0;
    // The first of them (its number, 0 when none) and why it was refused.
    std::size_t firstRefusedLine = 0;
    std::string firstRefusal;
    // Counts the current line as refused for the reason given.
    void refuseLine(std::string_view reason);
    // The first error logged.
    std::string firstError;
    // What of the file did not take effect once read (see LoadResult).
    std::string declined;
    std::string adLinesFailure;
    LoadReportBudget budget;

    void log(int level, std::string_view text, bool defer = false);
    // A report about the current line: logged while the budget allows,
    // counted when left out. Always: the report that ends the reading is
    // logged whatever the budget. Deferred: logged with the defer flag.
    enum class Report { Normal, Always, Deferred };
    void reportProblem(int level, std::initializer_list<std::string_view> lines, Report how = Report::Normal);
    void reportNote(int level, std::string_view text);

    // The current line cut to a sane length for the log; in double quotes.
    std::string lineExcerpt() const;
    std::string quotedLine() const;

private:
    std::optional<std::int32_t> convertField(std::string_view description, bool zeroWhenEmpty, bool advance);
};

} // namespace vendrok::exchange
