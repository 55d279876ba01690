/*
 * Turns a data file, from disk or from bytes the caller holds, into a LoadResult. Each entry point
 * ends in loadData, which builds one DataFileLoad, fills it through readLines, passes it to
 * applyLoad and copies the outcome out. Lines are handled strictly in order, because a separator,
 * marker or split-position line changes shared state that the data lines after it are parsed with.
 * That state lives partly in the ScaleContext, so loadData puts the options' separators back once
 * the load is applied.
 */
#include "exchange/data_loader/data_file_loader.h"

#include "exchange/data_format/data_file_format.h"
#include "exchange/data_format/data_file_reader.h"
#include "exchange/data_format/field_conversion.h"
#include "exchange/data_format/quoted_text.h"
#include "exchange/data_format/separator_options.h"
#include "exchange/data_loader/data_file_load.h"
#include "exchange/data_loader/goods_line_parser.h"
#include "exchange/data_loader/line_classifier.h"
#include "exchange/data_loader/link_param_line_parser.h"
#include "exchange/data_loader/load_apply.h"
#include "exchange/data_loader/message_line_parser.h"
#include "exchange/data_loader/server_load_handler.h"
#include "platform/code_page.h"
#include "platform/text_utils.h"
#include "platform/utf8.h"
#include "scale/context/connection_settings.h"
#include "scale/context/options_source.h"
#include "scale/context/scale_context.h"
#include "scale/link/system_error_text.h"
#include "scale/log/log_level.h"

#include <filesystem>

namespace vendrok::exchange {
namespace {

using scale::LogCommand;
using scale::LogError;
using scale::LogSuccess;

// Next lets readLines advance to the following line. StopOnError ends the reading with status
// Stopped, while StopHere ends it with the status left at Loaded.
enum class LineOutcome { Next, StopOnError, StopHere };

// Cuts the current line at the separator its record type is read with and
// gives that type (0 when the first field is no number). Connection
// parameters are always written with ";", so a line that begins "3;" is
// read with ";" whatever separator is in force.
std::int32_t recordTypeOf(DataFileLoad& load)
{
    const std::string& separator = load.ctx.FieldSeparator;
    // With ";" already in force the ordinary cut below gives the same fields, so the look-ahead is
    // skipped.
    if (separator != kLinkParamSeparator) {
        const std::string_view line = load.line;
        const std::size_t end = line.find(kLinkParamSeparator);
        // With a tab in force, "3;..." yields "3" before the first ";" and is cut at ";". A tabbed
        // line with ";" inside a later text yields a longer piece that is not the number 3, and
        // falls through to the ordinary cut.
        if (end != std::string_view::npos &&
            integerOrNothing(line.substr(0, end)) == static_cast<std::int32_t>(RecordType::LinkParam)) {
            load.cutLine(kLinkParamSeparator);
            return static_cast<std::int32_t>(RecordType::LinkParam);
        }
    }
    load.cutLine(separator);
    return integerOrNothing(load.fields.field(1)).value_or(0);
}

LineOutcome unknownRecordType(DataFileLoad& load)
{
    // An unknown type refuses its own line and lets the reading go on, unlike a parser's false,
    // which stops it.
    load.refuseLine("неизвестная команда");
    const std::string text = load.options.CB_ScalesServer
                                 ? " Сервер Весов: неизвестная команда в строке " + load.quotedLine() + ";"
                                 : " Неизвестная команда в строке №" + std::to_string(load.lineNumber()) +
                                       " " + load.quotedLine() + ";";
    load.reportProblem(LogError, {text}, DataFileLoad::Report::Deferred);
    return LineOutcome::Next;
}

LineOutcome dataLine(DataFileLoad& load)
{
    const auto type = static_cast<RecordType>(recordTypeOf(load));
    // Field 1 was the record type, so the parsers start at field 2. The same counter is printed as
    // the field number in error reports.
    load.fieldIndex = 2;
    const auto goOn = [](bool parsed) { return parsed ? LineOutcome::Next : LineOutcome::StopOnError; };
    switch (type) {
    case RecordType::Goods:
        return goOn(ParseGoodsLine(load));
    case RecordType::Message:
        return goOn(ParseMessageLine(load));
    case RecordType::LinkParam:
        return goOn(ParseLinkParamLine(load));
    case RecordType::AdLines:
        // The two texts are taken in separate statements because each call moves on to the next
        // field. A later line of this type replaces both.
        load.adLine1 = platform::trim(platform::upperCase(load.takeText()));
        load.adLine2 = platform::trim(platform::upperCase(load.takeText()));
        return LineOutcome::Next;
    case RecordType::ServerCommand:
        // Both the option and a handler are needed; lacking either, the line leaves the switch and
        // is reported as unknown.
        if (load.options.CB_ScalesServer && load.server)
            return goOn(load.server->ParseServerCommandLine(load));
        break;
    case RecordType::ServerMarkAll:
        if (load.options.CB_ScalesServer && load.server) {
            load.server->MarkAllForUpload(load);
            // Lines after this one are not read, yet the load still counts as complete.
            return LineOutcome::StopHere;
        }
        break;
    }
    return unknownRecordType(load);
}

// The character a separator keyword line announces: its first one after
// leading blanks. A tab separator stands before the keyword too, so control
// characters are not trimmed away here (the file could not be read back).
std::string announcedCharacter(std::string_view line)
{
    // For a line of blanks alone the start becomes the line's size, so the result is empty. From "
    // ; ..." it is ";".
    const std::size_t start = line.find_first_not_of(' ');
    return std::string(
        platform::utf8Left(line.substr(start == std::string_view::npos ? line.size() : start), 1));
}

LineOutcome processLine(DataFileLoad& load)
{
    auto& ctx = load.ctx;
    // A view into load.line, used for the split position and the comment text. The classifier and
    // announcedCharacter get the untrimmed line, since trimming would remove a leading tab that is
    // itself the separator.
    const std::string_view trimmed = platform::trimView(load.line);
    switch (classifyLine(load.line)) {
    case LineKind::Blank:
        return LineOutcome::Next;
    case LineKind::FieldSeparator:
        // recordTypeOf reads this for each data line, so the new separator holds from the next
        // line on and records already parsed are unaffected.
        ctx.FieldSeparator = announcedCharacter(load.line);
        load.reportNote(LogCommand,
                        "Используется разделитель полей (из файла) \"" + ctx.FieldSeparator + "\"");
        return LineOutcome::Next;
    case LineKind::LineMarker:
        ctx.LineMarker = announcedCharacter(load.line);
        load.reportNote(LogCommand, "Используется разделитель строк (из файла) \"" + ctx.LineMarker + "\"");
        return LineOutcome::Next;
    case LineKind::SplitPosition:
        // The position goes to two places: the shared settings, and this load's own connection,
        // whose value sets the name width for the goods lines that follow and is returned in the
        // result.
        ctx.connectionSettings.setSprNumChar(splitPositionOf(trimmed));
        // As the window holds it.
        load.connection.CAS_SprNumChar =
            scale::ConnectionParams::kSprNumCharBounds.clamp(splitPositionOf(trimmed));
        load.reportNote(LogCommand, "Установлена позиция разделителя строк (из файла) \"" +
                                        std::to_string(load.connection.CAS_SprNumChar) + "\"");
        return LineOutcome::Next;
    case LineKind::Comment:
        load.reportNote(LogSuccess, "Комментарий: " + quotedExcerpt(trimmed));
        return LineOutcome::Next;
    case LineKind::Data:
        break;
    }
    return dataLine(load);
}

void logReadError(DataFileLoad& load, const std::string& fileName, int code)
{
    load.log(LogError, "Ошибка чтения файла: \"" + fileName + "\": " + scale::SystemErrorText(code));
}

void logSummary(DataFileLoad& load)
{
    if (load.rejectedLines > 0)
        load.log(LogError, notLoadedLinesText(load.rejectedLines));
    if (load.budget.suppressedProblems() > 0)
        load.log(LogError, "Сообщений о строках файла, не показанных в журнале: " +
                               std::to_string(load.budget.suppressedProblems()));
    if (load.budget.suppressedNotes() > 0)
        load.log(LogCommand, "Комментариев файла, не показанных в журнале: " +
                                 std::to_string(load.budget.suppressedNotes()));
}

// contents: the file's bytes when the caller read them already.
LoadStatus readLines(DataFileLoad& load, const std::string& fileName, const std::string_view* contents)
{
    auto& ctx = load.ctx;
    DataFileReader reader;
    std::string raw;
    if (contents) {
        reader.openBytes(*contents);
    } else if (!reader.open(fileName)) {
        logReadError(load, fileName, reader.errorCode());
        return LoadStatus::Unreadable;
    }
    // The first line is fetched before any setup, so an empty or unreadable file returns without
    // touching the separators. A false from next() means either the end or a failure; failed()
    // tells them apart.
    if (!reader.next(raw)) {
        if (reader.failed()) {
            logReadError(load, fileName, reader.errorCode());
            return LoadStatus::Unreadable;
        }
        load.log(LogError, "Файл: \"" + fileName + "\" пуст.");
        return LoadStatus::Empty;
    }

    load.fileBytes = reader.fileSize();
    load.log(LogCommand, "Загрузка файла: \"" + fileName + "\"");
    // The options give the starting separators, so one left in the context by earlier work cannot
    // affect this file.
    takeFieldSeparatorFromOptions(ctx, load.options);
    load.log(LogCommand, "Разделитель полей по умолчанию \"" + ctx.FieldSeparator + "\"");
    takeLineMarkerFromOptions(ctx, load.options);
    load.log(LogCommand, "Разделитель строк по умолчанию \"" + ctx.LineMarker + "\"");
    // Must be taken before the first line is processed: it keeps the options' separators, which
    // goods names are checked against, even after the file switches to its own.
    load.written = {ctx.FieldSeparator, ctx.LineMarker, load.options.CB_ScalesServer};

    LoadStatus status = LoadStatus::Loaded;
    // The first line is already in raw, so the body runs before the next read.
    do {
        load.line = platform::fromCp1251(raw);
        const LineOutcome outcome = processLine(load);
        if (outcome == LineOutcome::StopOnError)
            status = LoadStatus::Stopped;
        if (outcome != LineOutcome::Next)
            break;
        ++load.lineIndex;
    } while (reader.next(raw));
    // A failed read overrides the status so far, which makes loadData discard the records
    // collected up to that point.
    if (reader.failed()) {
        logReadError(load, fileName, reader.errorCode());
        status = LoadStatus::Unreadable;
    }
    logSummary(load);
    return status;
}

// A file that could not be read to its end leaves memory as it was.
void forgetWhatWasRead(DataFileLoad& load)
{
    // goods and goodsNames are matched by index, so they must be emptied together.
    load.goods.clear();
    load.goodsNames.clear();
    load.goodsNameTexts.clear();
    load.messages.clear();
    load.adLine1.clear();
    load.adLine2.clear();
    load.linkParams = {};
}

LoadResult loadData(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                    const std::string& fileName, const std::string_view* contents, const LoadProfile& profile,
                    ServerLoadHandler* server)
{
    LoadResult result;
    // Declared outside the batch's block: the load outlives the batch, and what applyLoad logs
    // comes after the batch has closed.
    DataFileLoad load(ctx, connection, profile, server);
    {
        // A line or two of notes per line of the file: they reach the log
        // together once the file is read.
        scale::OperationLog::Batch batch(ctx.Log);
        result.status = readLines(load, fileName, contents);
    }
    if (result.status == LoadStatus::Unreadable)
        forgetWhatWasRead(load);
    // Runs whatever the status; after an unreadable file it finds the sets, advertising lines and
    // link parameters empty.
    applyLoad(load);

    const auto options = ctx.optionsSource.options();
    takeFieldSeparatorFromOptions(ctx, options);
    takeLineMarkerFromOptions(ctx, options);

    // Copied after applyLoad, because the operator's refusal and a failed advertising write are
    // known only then.
    result.rejectedLines = load.rejectedLines;
    result.firstRefusedLine = load.firstRefusedLine;
    result.firstRefusal = load.firstRefusal;
    result.linkParams = load.linkParams;
    result.connection = load.connection;
    result.firstError = load.firstError;
    result.declined = load.declined;
    result.adLinesFailure = load.adLinesFailure;
    return result;
}

} // namespace

std::string notLoadedLinesText(std::size_t lines)
{
    return "Не загружено строк файла из-за ошибок: " + std::to_string(lines);
}

LoadResult LoadDataFile(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                        const std::string& fileName, const LoadProfile& profile, ServerLoadHandler* server)
{
    std::error_code ec;
    // The error_code overload does not throw; a failed check also gives false and so ends as
    // Missing, the default status. The connection is handed back unchanged for the next load of a
    // run.
    if (!std::filesystem::exists(fileName, ec)) {
        LoadResult missing;
        missing.connection = connection;
        return missing;
    }
    return loadData(ctx, connection, fileName, nullptr, profile, server);
}

LoadResult LoadDataFile(scale::ScaleContext& ctx, const std::string& fileName, const LoadProfile& profile,
                        ServerLoadHandler* server)
{
    return LoadDataFile(ctx, ctx.connectionSettings.connection(), fileName, profile, server);
}

LoadResult LoadDataFileContents(scale::ScaleContext& ctx, const scale::ConnectionParams& connection,
                                const std::string& fileName, std::string_view contents,
                                const LoadProfile& profile, ServerLoadHandler* server)
{
    // No existence check here: the name serves the log alone. The pointer to the parameter is good
    // for the whole call, and a non-null pointer is what selects the bytes over the disk.
    return loadData(ctx, connection, fileName, &contents, profile, server);
}

LoadResult LoadDataFileContents(scale::ScaleContext& ctx, const std::string& fileName,
                                std::string_view contents, const LoadProfile& profile,
                                ServerLoadHandler* server)
{
    return loadData(ctx, ctx.connectionSettings.connection(), fileName, &contents, profile, server);
}

} // namespace vendrok::exchange
